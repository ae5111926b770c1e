// What a hatch's groups after its head describe, read in file order: the boundary paths (as
// closed loops of points in the hatch's plane), the pattern lines, the seed points and the
// gradient. Reading also notes where each value stands among the groups, so that an edit can
// rewrite them in place and keep every other group as it was.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "cad/geometry.h"
#include "db/group.h"

namespace hostcad::db {

struct PatternLine {
  double angle = 0.0;  // radians
  AcGePoint2d base;
  AcGeVector2d offset;         // from one line of the family to the next
  std::vector<double> dashes;  // positive: drawn, negative: a gap, zero: a dot
};

struct HatchData {
  std::vector<std::vector<AcGePoint2d>> loops;
  std::vector<PatternLine> patternLines;
  // A gradient's first colour, as an RGB value, when the hatch is a gradient that has one.
  std::optional<int> gradientColor;
  bool gradient = false;
};

// What reading could make of the groups; it stops quietly where they stop making sense, with
// what it read before.
HatchData readHatchData(const Groups& groups);

// A map of the hatch's plane onto itself that keeps shapes: p ↦ (xx·x + xy·y, yx·x + yy·y) + shift,
// a rotation and a uniform scale, mirrored when its determinant is negative.
struct PlaneMap {
  double xx = 1, xy = 0, yx = 0, yy = 1;
  AcGeVector2d shift;

  AcGeVector2d linear(const AcGeVector2d& v) const { return {xx * v.x + xy * v.y, yx * v.x + yy * v.y}; }
  AcGePoint2d point(const AcGePoint2d& p) const { return AcGePoint2d::kOrigin + linear(p.asVector()) + shift; }
  double det() const { return xx * yy - xy * yx; }
  double scale() const { return std::sqrt(std::fabs(det())); }
};

// Rewrites the boundaries, pattern lines and seed points for the map.
void transformHatchData(Groups& groups, const PlaneMap& map);

}  // namespace hostcad::db
