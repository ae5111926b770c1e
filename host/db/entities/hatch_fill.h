// What a hatch fills, worked out in its plane: the area inside its loops by the even-odd rule
// (an island inside a loop is a hole, an island inside that is filled again), as pieces that
// each fill without holes, and the dashes of its pattern lines clipped to that area.
#pragma once

#include <span>
#include <vector>

#include "cad/geometry.h"
#include "db/entities/hatch_data.h"

namespace hostcad::db {

using Loop = std::vector<AcGePoint2d>;

// Trapezoids (as four-point loops) that together cover the even-odd area of the loops.
std::vector<Loop> evenOddPieces(std::span<const Loop> loops);

struct PatternStrokes {
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> dashes;
  std::vector<AcGePoint2d> dots;
  // The pattern is too fine to draw line by line (it would look solid at any zoom): nothing
  // was made, and the caller fills the area instead.
  bool tooFine = false;
};

PatternStrokes patternStrokes(std::span<const Loop> loops, std::span<const PatternLine> lines);

}  // namespace hostcad::db
