// The database's record of one object: the id points here for the life of the database.
#pragma once

#include <cstdint>
#include <memory>

#include "cad/db_object.h"

namespace hostcad::db {

struct ObjectSlot {
  AcDbDatabase* database = nullptr;
  std::uint64_t handle = 0;
  std::unique_ptr<AcDbObject> object;
  bool erased = false;

  static void attach(ObjectSlot& slot, AcDbObject* object) {
    object->slot_ = &slot;
    slot.object.reset(object);
  }
};

}  // namespace hostcad::db
