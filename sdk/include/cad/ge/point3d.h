// A three-dimensional point.
#pragma once

#include "cad/ge/point2d.h"
#include "cad/ge/tol.h"
#include "cad/ge/vector3d.h"

class AcGeMatrix3d;

class AcGePoint3d {
 public:
  constexpr AcGePoint3d() = default;
  constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const AcGePoint3d kOrigin;

  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
  AcGePoint3d& operator+=(const AcGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  AcGePoint3d& operator-=(const AcGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  AcGePoint3d& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  AcGePoint3d& operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  double operator[](unsigned int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](unsigned int i) { return i == 0 ? x : i == 1 ? y : z; }
  AcGePoint3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }

  AcGeVector3d asVector() const { return {x, y, z}; }
  // The x and y coordinates; z is dropped.
  AcGePoint2d convert2d() const { return {x, y}; }
  double distanceTo(const AcGePoint3d& p) const;

  AcGePoint3d& transformBy(const AcGeMatrix3d& m);
  // Rotates about the line through wrtPoint along axis (right-handed), angle in radians.
  AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint = kOrigin);
  AcGePoint3d& scaleBy(double factor, const AcGePoint3d& wrtPoint = kOrigin);
  // Reflects in the plane through planePoint with the given normal.
  AcGePoint3d& mirror(const AcGePoint3d& planePoint, const AcGeVector3d& planeNormal);
  // The foot of the perpendicular from this point to that plane.
  AcGePoint3d orthoProject(const AcGePoint3d& planePoint, const AcGeVector3d& planeNormal) const;

  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline AcGePoint3d operator*(double s, const AcGePoint3d& p) { return p * s; }
// The point transformed by m (with the perspective division when m's last row asks for it).
AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p);
