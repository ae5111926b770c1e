#include "db/database_state.h"

namespace hostcad::db {

ObjectSlot& DatabaseState::newSlot() {
  // Past the largest handle the count starts again from the bottom; 0 is the null handle.
  while (nextHandle == 0 || byHandle.contains(nextHandle)) ++nextHandle;
  return slotForHandle(nextHandle++);
}

ObjectSlot& DatabaseState::slotForHandle(std::uint64_t handle) {
  if (ObjectSlot* existing = findSlot(handle)) return *existing;
  ObjectSlot& slot = slots.emplace_back();
  slot.database = database;
  slot.handle = handle;
  byHandle.insert(handle, &slot);
  if (handle >= nextHandle) nextHandle = handle + 1;
  return slot;
}

ObjectSlot* DatabaseState::findSlot(std::uint64_t handle) const { return byHandle.find(handle); }

}  // namespace hostcad::db
