// Header variables the host keeps as groups rather than as members of its own, read and set by
// name; they reach both file forms with the rest of the kept header.
#pragma once

#include <string_view>

#include "db/database_state.h"

namespace hostcad::db {

// The variable of that name, or null when the drawing has none.
const HeaderVariable* findHeaderVariable(const DatabaseState& state, std::string_view name);
// Replaces the variable's groups, or adds the variable at the end of the header.
void setHeaderVariable(DatabaseState& state, std::string_view name, Groups groups);

// $CELTSCALE, the linetype scale that new entities take: 1 when the drawing gives none that is
// a positive number.
double currentLinetypeScale(const DatabaseState& state);
// False, changing nothing, unless the scale is a positive number.
bool setCurrentLinetypeScale(DatabaseState& state, double scale);

}  // namespace hostcad::db
