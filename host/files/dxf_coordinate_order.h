// Some older writers put a record's coordinates in the wrong order: all the x values, then all
// the y values. Each coordinate then stands apart from its point, which would read as y and z of
// zero with the others kept as unknown groups. Peers put them back together; so does the host.
#pragma once

#include "db/group.h"

namespace hostcad::files {

// The x codes whose y and z follow at +10 and +20 and are gathered to them (10 to 17, 110 to
// 112, 210); 18 is left out, since its z would be 38, which entities use on its own.
bool startsCoordinates(int code);

// Puts a y (the x's code + 10) and a z (+ 20) that stand apart from their x after it. True when
// anything moved.
bool gatherCoordinates(db::Groups& groups);

}  // namespace hostcad::files
