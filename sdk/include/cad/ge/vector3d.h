// A three-dimensional vector: a direction and a length in space.
#pragma once

#include "cad/ge/tol.h"
#include "cad/ge/vector2d.h"

class AcGeMatrix3d;

class AcGeVector3d {
 public:
  constexpr AcGeVector3d() = default;
  constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const AcGeVector3d kIdentity;  // the additive identity, (0,0,0)
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;

  AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-() const { return {-x, -y, -z}; }
  AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  AcGeVector3d& operator+=(const AcGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  AcGeVector3d& operator-=(const AcGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  AcGeVector3d& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  AcGeVector3d& operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  AcGeVector3d& negate() {
    x = -x;
    y = -y;
    z = -z;
    return *this;
  }

  double operator[](unsigned int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](unsigned int i) { return i == 0 ? x : i == 1 ? y : z; }
  AcGeVector3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }

  // The x and y components; z is dropped.
  AcGeVector2d convert2d() const { return {x, y}; }

  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }

  // Unsigned angle to v, in [0, π].
  double angleTo(const AcGeVector3d& v) const;
  // Angle from this to v counter-clockwise when seen from the tip of reference looking back,
  // in [0, 2π): the angle is 2π minus the unsigned one when this × v points away from reference.
  double angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const;

  // Applies the matrix's linear part; translation does not move a vector.
  AcGeVector3d& transformBy(const AcGeMatrix3d& m);
  // Rotates about axis (right-handed) by angle in radians.
  AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
  // Reflects in the plane through the origin with the given normal.
  AcGeVector3d& mirror(const AcGeVector3d& planeNormal);
  // The projection onto the plane through the origin with the given normal.
  AcGeVector3d orthoProject(const AcGeVector3d& planeNormal) const;
  AcGeVector3d orthoProject(const AcGeVector3d& planeNormal, const AcGeTol& tol, AcGe::ErrorCondition& flag) const;
  // A unit vector perpendicular to this one: the X axis that the arbitrary axis algorithm
  // picks for this vector as a normal. A zero vector gives a zero vector.
  AcGeVector3d perpVector() const;

  // A unit copy; a vector no longer than tol.equalVector() comes back unchanged.
  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  // Makes this unit length; a vector no longer than tol.equalVector() is left unchanged.
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  AcGeVector3d& normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag);

  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  // Direction tests compare unit vectors, so tol.equalVector() acts as an angle; a zero
  // vector is neither parallel nor perpendicular to anything.
  bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }
// The matrix's linear part applied to v.
AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v);
