// The database's record of one object: the id points here for the life of the database.
// A slot can exist before its object (a reference read from a file names a handle whose
// object comes later) and after it (an object unloaded with its module becomes a proxy in
// the same slot).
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
  // Whether the slot has taken its place in the database's order of objects.
  bool ordered = false;
  // Whether a block lists the slot's entity; set and cleared again within one pass over the blocks.
  bool listed = false;
};

}  // namespace hostcad::db
