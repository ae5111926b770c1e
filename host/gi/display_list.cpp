#include "gi/display_list.h"

#include <cmath>

#include "gi/curves.h"

namespace hostcad::gi {
namespace {

struct Bounds {
  AcDbExtents& box;

  void operator()(const Polyline& s) { add(s.points); }
  void operator()(const Polygon& s) { add(s.points); }
  void operator()(const Points& s) { add(s.points); }
  void operator()(const Circle& s) {
    // The circle's box: along each world axis it reaches r·sin(angle between axis and normal).
    AcGeVector3d n = s.normal.normal();
    AcGeVector3d reach(s.radius * std::sqrt(std::max(0.0, 1 - n.x * n.x)),
                       s.radius * std::sqrt(std::max(0.0, 1 - n.y * n.y)),
                       s.radius * std::sqrt(std::max(0.0, 1 - n.z * n.z)));
    box.addPoint(s.center - reach);
    box.addPoint(s.center + reach);
  }
  void operator()(const Arc& s) {
    if (auto fit = fitArc(s.start, s.middle, s.end)) {
      add(arcPoints(fit->center, fit->radius, fit->normal, fit->startVector, fit->sweep));
      if (s.arcType == kAcGiArcSector) box.addPoint(fit->center);
    } else {
      box.addPoint(s.start), box.addPoint(s.middle), box.addPoint(s.end);
    }
  }
  void operator()(const Text& s) {
    // A character is about as wide as the text is high.
    AcGeVector3d along = s.direction.normal() * (s.height * s.widthFactor * static_cast<double>(s.text.size()));
    AcGeVector3d up = s.normal.normal().crossProduct(s.direction.normal()) * s.height;
    box.addPoint(s.position);
    box.addPoint(s.position + along);
    box.addPoint(s.position + up);
    box.addPoint(s.position + along + up);
  }
  void add(const std::vector<AcGePoint3d>& points) {
    for (const auto& p : points) box.addPoint(p);
  }
};

}  // namespace

AcDbExtents worldExtents(const DisplayList& list) {
  AcDbExtents box;
  for (const auto& primitive : list) std::visit(Bounds{box}, primitive.shape);
  return box;
}

}  // namespace hostcad::gi
