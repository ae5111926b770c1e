#include "cad/ge/vector2d.h"

#include <cmath>

constinit const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
constinit const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
constinit const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);

double AcGeVector2d::length() const { return std::hypot(x, y); }

double AcGeVector2d::angle() const {
  double a = std::atan2(y, x);
  // atan2 gives −π to π; (0, −1) yields −π/2, which becomes 3π/2.
  if (a < 0.0) a += AcGe::kTwoPi;
  // A tiny negative angle rounds up to exactly 2π; the range stays half-open.
  return a >= AcGe::kTwoPi ? 0.0 : a;
}

// The angle is unsigned, from 0 to π: (1, 0) to (0, −1) gives π/2.
double AcGeVector2d::angleTo(const AcGeVector2d& v) const {
  double cross = x * v.y - y * v.x;
  return std::atan2(std::fabs(cross), dotProduct(v));
}

AcGeVector2d& AcGeVector2d::rotateBy(double angle) {
  double c = std::cos(angle);
  double s = std::sin(angle);
  // Both arguments are computed before set() stores them, so the second still uses the old x.
  return set(c * x - s * y, s * x + c * y);
}

AcGeVector2d& AcGeVector2d::mirror(const AcGeVector2d& line) {
  // Reflect in the line through the origin along `line`: 2·(v·û)û − v.
  double len2 = line.lengthSqrd();
  if (len2 == 0.0) return *this;
  // Dividing by the squared length lets the line have any length: (1, 2) mirrored in (3, 0) gives
  // (1, −2).
  double k = 2.0 * dotProduct(line) / len2;
  return set(k * line.x - x, k * line.y - y);
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
  AcGeVector2d v = *this;
  return v.normalize(tol);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) {
  AcGe::ErrorCondition flag;
  return normalize(tol, flag);
}

// A vector that is too short stays unchanged and is flagged k0This; the overloads without a flag
// give no sign of it.
AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag) {
  double len = length();
  if (len <= tol.equalVector()) {
    flag = AcGe::k0This;
    return *this;
  }
  flag = AcGe::kOk;
  return *this /= len;
}

bool AcGeVector2d::isUnitLength(const AcGeTol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  AcGeVector2d a = normal(tol), b = v.normal(tol);
  // This is the sine of the angle between them, so opposite vectors count as parallel.
  return std::fabs(a.x * b.y - a.y * b.x) <= tol.equalVector();
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  // Opposite unit vectors differ by a length of 2 and so fail.
  return (normal(tol) - v.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}
