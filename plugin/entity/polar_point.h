// Points of a voice mark's icon are laid out by world angles around its position.
#pragma once

#include "cad/geometry.h"

// The point at distance and angle from base in the plane parallel to world XY through it.
inline AcGePoint3d polarPoint(const AcGePoint3d& base, double angle, double distance) {
  AcGeVector2d offset(distance, 0.0);
  offset.rotateBy(angle);
  return {base.x + offset.x, base.y + offset.y, base.z};
}
