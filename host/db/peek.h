// Host code looks at objects without opening them where the open protocol would only get in
// the way (a reader resolving a layer name while the layer table is open elsewhere).
#pragma once

#include "cad/db_object.h"
#include "db/object_slot.h"

namespace hostcad::db {

template <class T>
T* peek(AcDbObjectId id) {
  ObjectSlot* slot = id.slot();
  if (slot == nullptr || !slot->object) return nullptr;
  return T::cast(slot->object.get());
}

// Only objects that are not erased.
template <class T>
T* peekLive(AcDbObjectId id) {
  return id.isErased() ? nullptr : peek<T>(id);
}

}  // namespace hostcad::db
