#include "cad/ge/matrix3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

constinit const AcGeMatrix3d AcGeMatrix3d::kIdentity;

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() { return *this = AcGeMatrix3d(); }

// The result is built in a separate matrix, so an operand may also be the target, as in preMultBy
// and postMultBy.
AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
  AcGeMatrix3d r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += entry[i][k] * m.entry[k][j];
      r.entry[i][j] = sum;
    }
  }
  return r;
}

// The new factor takes effect after the transformation already held: with a translation on the
// left, points are transformed first and then moved.
AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left) { return *this = left * *this; }

// The new factor takes effect before the transformation already held.
AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right) { return *this = *this * right; }

AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& m1, const AcGeMatrix3d& m2) { return *this = m1 * m2; }

// Returns false for a singular matrix and leaves inv untouched. The work is done on copies, so inv
// may be this very matrix, as in invert(). The tolerance is an absolute limit on the pivots: with
// 1e-10, a uniform scaling by 1e-12 counts as singular although its determinant is not zero.
bool AcGeMatrix3d::inverse(AcGeMatrix3d& inv, double tol) const {
  // Gauss-Jordan elimination with partial pivoting on [A | I].
  double a[4][4];
  std::copy(&entry[0][0], &entry[0][0] + 16, &a[0][0]);
  AcGeMatrix3d r;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    // Taking the largest entry of the column as pivot limits rounding error and copes with a zero
    // on the diagonal.
    for (int row = col + 1; row < 4; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    if (std::fabs(a[pivot][col]) <= tol) return false;
    if (pivot != col) {
      std::swap(a[pivot], a[col]);
      std::swap(r.entry[pivot], r.entry[col]);
    }
    // Needs its own copy: the loop turns a[col][col] into 1 at j == col, and the later columns
    // would then be divided by 1.
    double p = a[col][col];
    for (int j = 0; j < 4; ++j) {
      a[col][j] /= p;
      r.entry[col][j] /= p;
    }
    for (int row = 0; row < 4; ++row) {
      if (row == col) continue;
      // Copied for the same reason, as a[row][col] becomes 0 during the loop.
      double f = a[row][col];
      if (f == 0.0) continue;
      for (int j = 0; j < 4; ++j) {
        a[row][j] -= f * a[col][j];
        r.entry[row][j] -= f * r.entry[col][j];
      }
    }
  }
  inv = r;
  return true;
}

// For a singular matrix the result is a plain copy of it, because inv starts as one and is not
// written. Callers who must know ask isSingular() or use the overload that returns bool.
AcGeMatrix3d AcGeMatrix3d::inverse(const AcGeTol& tol) const {
  AcGeMatrix3d inv = *this;
  inverse(inv, tol.equalPoint());
  return inv;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const { return inverse(AcGeContext::gTol); }

// A singular matrix stays as it was.
AcGeMatrix3d& AcGeMatrix3d::invert() {
  inverse(*this, AcGeContext::gTol.equalPoint());
  return *this;
}

bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
  AcGeMatrix3d unused;
  return !inverse(unused, tol.equalPoint());
}

AcGeMatrix3d& AcGeMatrix3d::transposeIt() {
  for (int i = 0; i < 4; ++i) {
    // Starting above the diagonal swaps each pair once; a full loop would swap twice and restore
    // the matrix.
    for (int j = i + 1; j < 4; ++j) std::swap(entry[i][j], entry[j][i]);
  }
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const {
  AcGeMatrix3d t = *this;
  return t.transposeIt();
}

double AcGeMatrix3d::det() const {
  // Elimination with partial pivoting; each row swap flips the sign.
  double a[4][4];
  std::copy(&entry[0][0], &entry[0][0] + 16, &a[0][0]);
  double d = 1.0;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    // The test is exact and only prevents a division by zero below, so a matrix that isSingular()
    // rejects can still have a small nonzero determinant.
    if (a[pivot][col] == 0.0) return 0.0;
    if (pivot != col) {
      std::swap(a[pivot], a[col]);
      d = -d;
    }
    // The determinant is the product of the pivots: a scaling by 2 gives 2·2·2·1 = 8.
    d *= a[col][col];
    for (int row = col + 1; row < 4; ++row) {
      double f = a[row][col] / a[col][col];
      for (int j = col; j < 4; ++j) a[row][j] -= f * a[col][j];
    }
  }
  return d;
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
  // The linear part and the last row compare as vectors, the translation as a point.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // For example entry[0][3] is held to equalPoint, but entry[3][3] to equalVector.
      double limit = (j == 3 && i < 3) ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[i][j] - m.entry[i][j]) > limit) return false;
    }
  }
  return true;
}

namespace {

AcGeVector3d column(const AcGeMatrix3d& m, int j) { return {m.entry[0][j], m.entry[1][j], m.entry[2][j]}; }

bool hasAffineLastRow(const AcGeMatrix3d& m, const AcGeTol& tol) {
  return std::fabs(m.entry[3][0]) <= tol.equalVector() && std::fabs(m.entry[3][1]) <= tol.equalVector() &&
         std::fabs(m.entry[3][2]) <= tol.equalVector() && std::fabs(m.entry[3][3] - 1.0) <= tol.equalVector();
}

}  // namespace

// True when the three axes are mutually perpendicular, whatever their lengths: a diagonal of 1, 2,
// 3 passes, and so does a mirroring. A zero-length axis fails, since isPerpendicularTo() rejects
// it.
bool AcGeMatrix3d::isScaledOrtho(const AcGeTol& tol) const {
  if (!hasAffineLastRow(*this, tol)) return false;
  AcGeVector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
  return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
  if (!isScaledOrtho(tol)) return false;
  double lx = column(*this, 0).length(), ly = column(*this, 1).length(), lz = column(*this, 2).length();
  // Relative to the scale, so that a large uniform scaling still counts as uniform.
  double limit = tol.equalVector() * std::max({lx, ly, lz, 1.0});
  return std::fabs(lx - ly) <= limit && std::fabs(ly - lz) <= limit;
}

double AcGeMatrix3d::scale() const {
  double s2 = std::max({column(*this, 0).lengthSqrd(), column(*this, 1).lengthSqrd(), column(*this, 2).lengthSqrd()});
  return std::sqrt(s2);
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
  setToIdentity();
  return setTranslation(v);
}

// Changes only the translation and keeps the linear part, unlike setToTranslation.
AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& v) {
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

AcGeVector3d AcGeMatrix3d::translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  setToIdentity();
  double len = axis.length();
  if (len == 0.0) return *this;
  // Rodrigues' formula: R = cI + s[u]× + (1 − c)uuᵀ.
  AcGeVector3d u = axis / len;
  double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  entry[0][0] = c + t * u.x * u.x;
  entry[0][1] = t * u.x * u.y - s * u.z;
  entry[0][2] = t * u.x * u.z + s * u.y;
  entry[1][0] = t * u.y * u.x + s * u.z;
  entry[1][1] = c + t * u.y * u.y;
  entry[1][2] = t * u.y * u.z - s * u.x;
  entry[2][0] = t * u.z * u.x - s * u.y;
  entry[2][1] = t * u.z * u.y + s * u.x;
  entry[2][2] = c + t * u.z * u.z;
  // p' = R(p − c) + c, so the translation is c − R·c.
  AcGeVector3d cv = center.asVector();
  return setTranslation(cv - *this * cv);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double scale, const AcGePoint3d& center) {
  setToIdentity();
  for (int i = 0; i < 3; ++i) entry[i][i] = scale;
  // Keeps the centre fixed: scaling by 2 about (1, 0, 0) gives a translation of −1 in x, so x = 1
  // stays and x = 3 becomes 5.
  return setTranslation(center.asVector() * (1.0 - scale));
}

// Scaling by −1 sends p to 2·point − p, so about x = 1 a point at 3 lands on −1.
AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& point) {
  setToScaling(-1.0, point);
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& planePoint, const AcGeVector3d& planeNormal) {
  setToIdentity();
  double len = planeNormal.length();
  if (len == 0.0) return *this;
  // Householder reflection I − 2nnᵀ about the plane through planePoint.
  AcGeVector3d n = planeNormal / len;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) entry[i][j] -= 2.0 * n[i] * n[j];
  }
  return setTranslation(n * (2.0 * n.dotProduct(planePoint.asVector())));
}

// The axes become the columns just as given, neither normalised nor checked, so long axes scale
// and oblique ones shear.
AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
  setToIdentity();
  const AcGeVector3d* axes[3] = {&xAxis, &yAxis, &zAxis};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) entry[i][j] = (*axes[j])[i];
  }
  return setTranslation(origin.asVector());
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
  origin.set(entry[0][3], entry[1][3], entry[2][3]);
  xAxis = column(*this, 0);
  yAxis = column(*this, 1);
  zAxis = column(*this, 2);
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
  AcGeMatrix3d from, to;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
  // World → "from" coordinates → world through "to".
  return *this = to * from.inverse();
}

void AcGeMatrix3d::arbitraryAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis) {
  AcGeVector3d n = normal;
  double len = n.length();
  n = len == 0.0 ? AcGeVector3d::kZAxis : n / len;
  constexpr double kLimit = 1.0 / 64.0;
  if (std::fabs(n.x) < kLimit && std::fabs(n.y) < kLimit) {
    xAxis = AcGeVector3d::kYAxis.crossProduct(n);
  } else {
    xAxis = AcGeVector3d::kZAxis.crossProduct(n);
  }
  xAxis /= xAxis.length();
  yAxis = n.crossProduct(xAxis);
  yAxis /= yAxis.length();
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) {
  AcGeVector3d xAxis, yAxis;
  arbitraryAxes(normal, xAxis, yAxis);
  // The Z axis is the unit normal, which x × y reproduces exactly as the algorithm defines it.
  return setCoordSystem(AcGePoint3d::kOrigin, xAxis, yAxis, xAxis.crossProduct(yAxis));
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
  // Orthonormal, so the inverse is the transpose.
  return setToPlaneToWorld(normal).transposeIt();
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) { return AcGeMatrix3d().setToTranslation(v); }

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToRotation(angle, axis, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double scale, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToScaling(scale, center);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& point) { return AcGeMatrix3d().setToMirroring(point); }

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& planePoint, const AcGeVector3d& planeNormal) {
  return AcGeMatrix3d().setToMirroring(planePoint, planeNormal);
}

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
  return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis, toYAxis,
                                           toZAxis);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) { return AcGeMatrix3d().setToPlaneToWorld(normal); }

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) { return AcGeMatrix3d().setToWorldToPlane(normal); }
