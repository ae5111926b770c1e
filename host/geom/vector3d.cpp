#include "cad/ge/vector3d.h"

#include <cmath>

#include "cad/ge/matrix3d.h"

constinit const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
constinit const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
constinit const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
constinit const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

double AcGeVector3d::length() const { return std::sqrt(lengthSqrd()); }

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
  // atan2 of |a×b| and a·b keeps its precision near 0 and π, where acos would not.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

// The angle runs from 0 up to but not including 2π, counterclockwise as seen with the reference
// pointing at the viewer. From X to −Y with reference Z the cross product points to −Z, so π/2
// becomes 3π/2.
double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
  double a = angleTo(v);
  if (a == 0.0) return 0.0;
  if (crossProduct(v).dotProduct(reference) < 0.0) a = AcGe::kTwoPi - a;
  return a >= AcGe::kTwoPi ? 0.0 : a;
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }

AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) {
  const auto& e = m.entry;
  return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
          e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
  return transformBy(AcGeMatrix3d::rotation(angle, axis));
}

AcGeVector3d& AcGeVector3d::mirror(const AcGeVector3d& planeNormal) {
  double len2 = planeNormal.lengthSqrd();
  if (len2 == 0.0) return *this;
  // (1, 2, 3) with normal (0, 0, 2) has the factor 2·6/4 = 3, subtracts (0, 0, 6) and gives (1, 2,
  // −3).
  return *this -= planeNormal * (2.0 * dotProduct(planeNormal) / len2);
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal) const {
  AcGe::ErrorCondition flag;
  return orthoProject(planeNormal, AcGeContext::gTol, flag);
}

// Subtracts the part along the normal. A zero normal defines no plane, so the vector comes back
// unchanged with k0Arg1.
AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal, const AcGeTol& tol,
                                        AcGe::ErrorCondition& flag) const {
  if (planeNormal.isZeroLength(tol)) {
    flag = AcGe::k0Arg1;
    return *this;
  }
  flag = AcGe::kOk;
  return *this - planeNormal * (dotProduct(planeNormal) / planeNormal.lengthSqrd());
}

// Returns a unit vector whatever the input's length, so (0, 0, 5) gives (1, 0, 0), but the zero
// vector for a zero vector. The direction is the X axis that arbitraryAxes() picks.
AcGeVector3d AcGeVector3d::perpVector() const {
  if (lengthSqrd() == 0.0) return kIdentity;
  AcGeVector3d xAxis, yAxis;
  AcGeMatrix3d::arbitraryAxes(*this, xAxis, yAxis);
  return xAxis;
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
  AcGeVector3d v = *this;
  return v.normalize(tol);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) {
  AcGe::ErrorCondition flag;
  return normalize(tol, flag);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag) {
  double len = length();
  // Also keeps the division below from dividing by zero.
  if (len <= tol.equalVector()) {
    flag = AcGe::k0This;
    return *this;
  }
  flag = AcGe::kOk;
  return *this /= len;
}

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

// Accepts opposite directions: X and −X have a zero cross product.
bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
}

// Demands the same direction: X and −X differ by a length of 2 and fail.
bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return (normal(tol) - v.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  // The dot product of unit vectors is the cosine of the angle, near 0 at a right angle.
  return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

// Compares the vectors as they are, so two of the same direction but different length are not
// equal.
bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}
