// Some writers put an entity's common groups (layer, colour, linetype, line weight, ...) after
// the marker of its own part rather than in its AcDbEntity part. Other readers take them from
// wherever they stand; so does the host, by moving them where its classes read them.
#pragma once

#include <string_view>

#include "db/group.h"

namespace hostcad::files {

// The standard entity types, whose own parts hold none of the common codes and whose points
// are what their codes say. A module's class may use any code for its own data.
bool isStandardEntity(std::string_view type);

// The codes of the common part (layer, linetype, colour, ...) that gatherCommonGroups moves.
bool isCommonEntityCode(int code);

// Moves the common groups that stand after the entity's own marker into its common part,
// unless the common part has a group of that code already. Only records of the standard
// entity types are changed: their own parts never use these codes.
void gatherCommonGroups(std::string_view type, db::Groups& groups);

}  // namespace hostcad::files
