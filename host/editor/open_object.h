// An object opened for the length of a scope: closed again on every way out.
#pragma once

#include "cad/db_object.h"

namespace hostcad::editor {

// Copying is disabled because two holders would each close the same object.
template <class T>
class OpenObject {
 public:
  OpenObject(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    AcDbObject* object = nullptr;
    status_ = acdbOpenAcDbObject(object, id, mode, openErased);
    if (status_ != Acad::eOk) return;
    object_ = T::cast(object);
    // The object did open but is of another class, so it must be closed here: the destructor only
    // closes what object_ holds. The status then tells this case from a failed open.
    if (object_ == nullptr) {
      object->close();
      status_ = Acad::eNotThatKindOfClass;
    }
  }
  ~OpenObject() {
    if (object_ != nullptr) object_->close();
  }
  OpenObject(const OpenObject&) = delete;
  OpenObject& operator=(const OpenObject&) = delete;

  explicit operator bool() const { return object_ != nullptr; }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  Acad::ErrorStatus status() const { return status_; }

 private:
  T* object_ = nullptr;
  Acad::ErrorStatus status_ = Acad::eOk;
};

}  // namespace hostcad::editor
