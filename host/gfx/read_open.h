// Opens an object of the database for read for the life of the holder; false when the id
// names no object of that class or it cannot be opened.
#pragma once

#include "cad/db_object.h"

namespace hostcad::gfx {

template <typename T>
class ReadOpen {
 public:
  explicit ReadOpen(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    if (id.isNull() || acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk) return;
    object_ = object;
    typed_ = T::cast(object);
  }
  ~ReadOpen() {
    if (object_ != nullptr) object_->close();
  }
  ReadOpen(const ReadOpen&) = delete;
  ReadOpen& operator=(const ReadOpen&) = delete;
  T* operator->() const { return typed_; }
  explicit operator bool() const { return typed_ != nullptr; }

 private:
  AcDbObject* object_ = nullptr;
  T* typed_ = nullptr;
};

}  // namespace hostcad::gfx
