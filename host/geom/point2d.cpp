/*
 * Implements 2D point operations; rotation and scaling work on the offset from a reference point,
 * which itself stays fixed.
 */
#include "cad/ge/point2d.h"

#include <cmath>

constinit const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

double AcGePoint2d::distanceTo(const AcGePoint2d& p) const { return (*this - p).length(); }

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& wrtPoint) {
  AcGeVector2d offset = *this - wrtPoint;
  *this = wrtPoint + offset.rotateBy(angle);
  return *this;
}

AcGePoint2d& AcGePoint2d::scaleBy(double factor, const AcGePoint2d& wrtPoint) {
  *this = wrtPoint + (*this - wrtPoint) * factor;
  return *this;
}

// The tolerance is a radius around the point and not a limit per coordinate.
bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}
