#include "cad/ge/point3d.h"

#include "cad/ge/matrix3d.h"

constinit const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

double AcGePoint3d::distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }

// Points take up the translation in column 3, which the product with a vector leaves out.
AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  const auto& e = m.entry;
  double x = e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3];
  double y = e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3];
  double z = e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3];
  // An affine matrix (the usual case) has w = 1 and skips the division.
  double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
  // With w = 2, (4, 2, 0) becomes (2, 1, 0). For w = 0 the coordinates are returned undivided.
  if (w != 1.0 && w != 0.0) return {x / w, y / w, z / w};
  return {x, y, z};
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint) {
  return transformBy(AcGeMatrix3d::rotation(angle, axis, wrtPoint));
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

AcGePoint3d& AcGePoint3d::mirror(const AcGePoint3d& planePoint, const AcGeVector3d& planeNormal) {
  return transformBy(AcGeMatrix3d::mirroring(planePoint, planeNormal));
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePoint3d& planePoint, const AcGeVector3d& planeNormal) const {
  return planePoint + (*this - planePoint).orthoProject(planeNormal);
}

bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, const AcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}
