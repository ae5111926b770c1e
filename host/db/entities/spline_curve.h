// Points along the curves a spline describes: a NURBS curve by de Boor's algorithm, and the
// cubic through fit points parameterised by chord length.
#pragma once

#include <span>
#include <vector>

#include "cad/geometry.h"

namespace hostcad::db {

// The curve from knots[degree] to knots[count]; weights may be empty (all 1). Empty when the
// knots do not fit the degree and the control points.
std::vector<AcGePoint3d> nurbsPoints(int degree, std::span<const double> knots, std::span<const AcGePoint3d> controls,
                                     std::span<const double> weights, int pointsPerSpan);

// The C2 cubic through the points with the end tangents given; a zero tangent is estimated
// from the points near that end.
std::vector<AcGePoint3d> fitCurvePoints(std::span<const AcGePoint3d> fit, const AcGeVector3d& startTangent,
                                        const AcGeVector3d& endTangent, int pointsPerSpan);

}  // namespace hostcad::db
