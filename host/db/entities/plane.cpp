#include "db/entities/plane.h"

#include <algorithm>
#include <cmath>

namespace hostcad::db {

AcGeVector3d planeDirection(const AcGeVector3d& normal, double angle) {
  AcGeVector3d x;
  AcGeVector3d y;
  AcGeMatrix3d::arbitraryAxes(normal, x, y);
  return x * std::cos(angle) + y * std::sin(angle);
}

double planeAngle(const AcGeVector3d& normal, const AcGeVector3d& direction) {
  AcGeVector3d x;
  AcGeVector3d y;
  AcGeMatrix3d::arbitraryAxes(normal, x, y);
  double angle = std::atan2(direction.dotProduct(y), direction.dotProduct(x));
  // atan2 can be negative; a quarter turn back becomes three quarters forward.
  return angle < 0 ? angle + 2 * 3.141592653589793 : angle;
}

AcGeVector3d transformedNormal(const AcGeVector3d& normal, const AcGeMatrix3d& xform) {
  AcGeVector3d n = normal;
  n.transformBy(xform);
  if (n.length() <= 1e-12) return AcGeVector3d(0, 0, 1);
  return n.normal();
}

AcGeVector3d readableDirection(const AcGeVector3d& direction, const AcGeMatrix3d& xform, bool* turnedBack) {
  AcGeVector3d moved = direction;
  moved.transformBy(xform);
  bool back = xform.det() < 0 && moved.dotProduct(direction) < 0;
  if (turnedBack != nullptr) *turnedBack = back;
  return back ? -moved : moved;
}

AcGePoint3d nearestOnSegment(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p) {
  AcGeVector3d d = b - a;
  double lengthSquared = d.lengthSqrd();
  // Coincident ends would otherwise divide by zero below.
  if (lengthSquared == 0.0) return a;
  // Clamping keeps the result on the segment.
  double t = std::clamp((p - a).dotProduct(d) / lengthSquared, 0.0, 1.0);
  return a + d * t;
}

}  // namespace hostcad::db
