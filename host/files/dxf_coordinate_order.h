// Some older writers put a record's coordinates in the wrong order: all the x values, then all
// the y values. Each coordinate then stands apart from its point, which would read as y and z of
// zero with the others kept as unknown groups. Peers put them back together; so does the host.
#pragma once

#include "db/group.h"

namespace hostcad::files {

// Puts a y (the x's code + 10) and a z (+ 20) that stand apart from their x after it. True when
// anything moved.
bool gatherCoordinates(db::Groups& groups);

}  // namespace hostcad::files
