// A 4×4 transformation matrix acting on column vectors: a point p becomes M·(p, 1), so the
// translation sits in the last column (entry[0..2][3]) and the linear part in entry[0..2][0..2].
#pragma once

#include "cad/ge/point3d.h"
#include "cad/ge/tol.h"
#include "cad/ge/vector3d.h"

class AcGeMatrix3d {
 public:
  constexpr AcGeMatrix3d()
      : entry{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}

  static const AcGeMatrix3d kIdentity;

  AcGeMatrix3d& setToIdentity();

  AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
  AcGeMatrix3d& operator*=(const AcGeMatrix3d& m) { return postMultBy(m); }
  // this ← left · this: left is applied after this.
  AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left);
  // this ← this · right: right is applied before this.
  AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right);
  // this ← m1 · m2.
  AcGeMatrix3d& setToProduct(const AcGeMatrix3d& m1, const AcGeMatrix3d& m2);

  // The inverse; a singular matrix has none and comes back unchanged.
  AcGeMatrix3d inverse() const;
  AcGeMatrix3d inverse(const AcGeTol& tol) const;
  // False, with inv untouched, when the matrix is singular: when a pivot of the elimination is
  // no larger than tol.
  bool inverse(AcGeMatrix3d& inv, double tol) const;
  // Inverts in place; a singular matrix is left unchanged.
  AcGeMatrix3d& invert();
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeMatrix3d& transposeIt();
  AcGeMatrix3d transpose() const;
  double det() const;

  bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;
  bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const AcGeMatrix3d& m) const { return !isEqualTo(m); }

  // Scaled orthogonal: the images of the three axes are mutually perpendicular, none is zero,
  // and the last row is (0,0,0,1). Uniscaled: besides, the three have one length.
  bool isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // The largest scale factor: the greatest length of the images of the X, Y and Z axes.
  double scale() const;

  AcGeMatrix3d& setToTranslation(const AcGeVector3d& v);
  // Replaces only the translation part.
  AcGeMatrix3d& setTranslation(const AcGeVector3d& v);
  AcGeVector3d translation() const;
  AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToScaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  // Reflection through a point: p ← 2·point − p.
  AcGeMatrix3d& setToMirroring(const AcGePoint3d& point);
  // Reflection in the plane through planePoint with normal planeNormal.
  AcGeMatrix3d& setToMirroring(const AcGePoint3d& planePoint, const AcGeVector3d& planeNormal);
  // Maps the coordinate system (fromOrigin; fromX, fromY, fromZ) onto (toOrigin; toX, toY, toZ):
  // fromOrigin + a·fromX + b·fromY + c·fromZ goes to toOrigin + a·toX + b·toY + c·toZ.
  AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                   const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                   const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                   const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  // The matrix whose columns are the axes and the origin: it maps coordinates in that system
  // to world coordinates.
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                               const AcGeVector3d& zAxis);
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis) const;
  // The plane's coordinate system (the one entities with this normal use, by the arbitrary
  // axis algorithm, with its origin at the world origin) to world, and back.
  AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
  AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);

  static AcGeMatrix3d translation(const AcGeVector3d& v);
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                               const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d mirroring(const AcGePoint3d& point);
  static AcGeMatrix3d mirroring(const AcGePoint3d& planePoint, const AcGeVector3d& planeNormal);
  static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                    const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                    const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                    const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
  static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);

  // The X and Y axes the arbitrary axis algorithm gives a normal (which need not be unit):
  // Ax = (|Nx| < 1/64 and |Ny| < 1/64) ? Y × N : Z × N, normalised; Ay = N × Ax, normalised.
  // A zero normal is taken as the world Z axis.
  static void arbitraryAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis);

  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }
  const double* operator[](unsigned int row) const { return entry[row]; }
  double* operator[](unsigned int row) { return entry[row]; }

  double entry[4][4];
};
