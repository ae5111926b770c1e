// Lets host code (writers, undo) file an object whatever its open state: a closed object is
// readable for the scope and closed again after; an open one is left as it is.
#pragma once

#include "db/object_access.h"

namespace hostcad::db {

class ReadAccess {
 public:
  explicit ReadAccess(AcDbObject& object) : object_(object), wasOpen_(ObjectAccess::isOpen(object)) {
    if (!wasOpen_) ObjectAccess::markOpenForRead(object);
  }
  ~ReadAccess() {
    if (!wasOpen_) ObjectAccess::forceClosed(object_);
  }
  ReadAccess(const ReadAccess&) = delete;
  ReadAccess& operator=(const ReadAccess&) = delete;

 private:
  AcDbObject& object_;
  bool wasOpen_;
};

}  // namespace hostcad::db
