#include "gi/curves.h"

#include <cmath>
#include <numbers>

namespace hostcad::gi {

std::optional<CircleFit> fitArc(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end) {
  AcGeVector3d a = middle - start;
  AcGeVector3d b = end - start;
  AcGeVector3d n = a.crossProduct(b);
  double n2 = n.lengthSqrd();
  if (n2 <= 1e-24 * a.lengthSqrd() * b.lengthSqrd()) return std::nullopt;
  // The circumcentre of the triangle start, middle, end.
  AcGeVector3d toCenter = (n.crossProduct(a) * b.lengthSqrd() + b.crossProduct(n) * a.lengthSqrd()) / (2.0 * n2);
  CircleFit fit;
  fit.center = start + toCenter;
  fit.radius = toCenter.length();
  fit.normal = n / std::sqrt(n2);
  fit.startVector = start - fit.center;
  fit.sweep = fit.startVector.angleTo(end - fit.center, fit.normal);
  if (fit.sweep <= 0.0) fit.sweep = 2.0 * std::numbers::pi;
  return fit;
}

int arcSegments(double sweep) {
  int segments = static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 64)));
  return segments < 2 ? 2 : segments;
}

std::vector<AcGePoint3d> arcPoints(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                   const AcGeVector3d& startVector, double sweep) {
  AcGeVector3d axis = normal.normal();
  AcGeVector3d u = startVector.normal() * radius;
  AcGeVector3d v = axis.crossProduct(u);
  int segments = arcSegments(sweep);
  std::vector<AcGePoint3d> points;
  points.reserve(segments + 1);
  for (int i = 0; i <= segments; ++i) {
    double t = sweep * i / segments;
    points.push_back(center + u * std::cos(t) + v * std::sin(t));
  }
  return points;
}

}  // namespace hostcad::gi
