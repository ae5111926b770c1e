// A set of object ids, for asking in constant time whether an id is among many: selections of
// a whole drawing hold hundreds of thousands.
#pragma once

#include <functional>
#include <unordered_set>

#include "cad/db_object_id.h"

namespace hostcad::editor {

struct ObjectIdHash {
  std::size_t operator()(AcDbObjectId id) const noexcept { return std::hash<const void*>()(id.slot()); }
};

using ObjectIdSet = std::unordered_set<AcDbObjectId, ObjectIdHash>;

}  // namespace hostcad::editor
