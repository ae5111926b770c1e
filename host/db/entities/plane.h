// Entities that lie in the plane of their normal keep some points in that plane's coordinate
// system in files (the arbitrary axis algorithm picks its axes); these convert.
#pragma once

#include "cad/geometry.h"

namespace hostcad::db {

// The world's own plane (normal +Z) needs no conversion, and most entities lie in it.
inline bool isWorldPlane(const AcGeVector3d& normal) { return normal.x == 0 && normal.y == 0 && normal.z > 0; }

inline AcGePoint3d planeToWorld(const AcGeVector3d& normal, const AcGePoint3d& p) {
  return isWorldPlane(normal) ? p : AcGeMatrix3d::planeToWorld(normal) * p;
}

inline AcGePoint3d worldToPlane(const AcGeVector3d& normal, const AcGePoint3d& p) {
  return isWorldPlane(normal) ? p : AcGeMatrix3d::worldToPlane(normal) * p;
}

// The direction at angle in the plane, from the plane's x axis.
AcGeVector3d planeDirection(const AcGeVector3d& normal, double angle);
// The angle of a world direction within the plane.
double planeAngle(const AcGeVector3d& normal, const AcGeVector3d& direction);
// A normal after a transform: unit length, or world Z when the transform flattened it.
AcGeVector3d transformedNormal(const AcGeVector3d& normal, const AcGeMatrix3d& xform);
// A text's direction after a transform, kept readable: where a mirror reversed it, it is turned
// back (and turnedBack, when given, says so).
AcGeVector3d readableDirection(const AcGeVector3d& direction, const AcGeMatrix3d& xform, bool* turnedBack = nullptr);
// The point of the segment from a to b nearest to p.
AcGePoint3d nearestOnSegment(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p);

}  // namespace hostcad::db
