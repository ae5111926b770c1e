/*
 * Finds a subclass's unmodeled groups by linear search, adding an empty list where the caller may
 * write.
 */
#include "db/object_extras.h"

namespace hostcad::db {

Groups& ObjectExtras::unmodeledOf(const std::u16string& subclass) {
  for (auto& [name, groups] : unmodeled) {
    if (name == subclass) return groups;
  }
  // Adding may move the other lists, so earlier references become invalid.
  return unmodeled.emplace_back(subclass, Groups()).second;
}

const Groups* ObjectExtras::findUnmodeled(const std::u16string& subclass) const {
  for (const auto& [name, groups] : unmodeled) {
    if (name == subclass) return &groups;
  }
  return nullptr;
}

}  // namespace hostcad::db
