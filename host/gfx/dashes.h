// Lines drawn in a linetype: a path cut into the dashes of a pattern (drawing units; positive
// a dash, negative a gap, zero a dot), the pattern starting afresh at the path's start.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "cad/geometry.h"

namespace hostcad::gfx {

struct DashedPath {
  std::vector<std::vector<AcGePoint3d>> dashes;
  std::vector<AcGePoint3d> dots;
};

// Nothing when the pattern has no length or would cut the path into more pieces than could
// be seen apart: the caller draws the path whole.
std::optional<DashedPath> dashPath(std::span<const AcGePoint3d> path, bool closed, std::span<const double> pattern);

}  // namespace hostcad::gfx
