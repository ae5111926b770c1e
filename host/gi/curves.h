// Circles and arcs in space: fitting one through three points, and points along one for
// where a curve cannot stay a curve (a shear, a view that sees its plane edge-on).
#pragma once

#include <optional>
#include <vector>

#include "cad/geometry.h"

namespace hostcad::gi {

struct CircleFit {
  AcGePoint3d center;
  double radius = 0.0;
  AcGeVector3d normal;  // so that start, middle, end run counter-clockwise about it
  double sweep = 0.0;   // from start to end through middle, in (0, 2π)
  AcGeVector3d startVector;
};

// Nothing when the points are (nearly) collinear or two coincide.
std::optional<CircleFit> fitArc(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end);

// The points of the arc from center + radius·unit(startVector) sweeping about normal, ends
// included, with enough segments to stray no more than a small part of the radius.
std::vector<AcGePoint3d> arcPoints(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                   const AcGeVector3d& startVector, double sweep);

// Segments for a sweep: fine enough for a smooth look at any zoom a picture uses.
int arcSegments(double sweep);

}  // namespace hostcad::gi
