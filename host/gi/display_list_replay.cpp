#include "gi/display_list_replay.h"

namespace hostcad::gi {
namespace {

struct Replayer {
  AcGiWorldGeometry& geometry;

  void operator()(const Polyline& s) {
    geometry.polyline(static_cast<Adesk::UInt32>(s.points.size()), s.points.data());
  }
  void operator()(const Polygon& s) { geometry.polygon(static_cast<Adesk::UInt32>(s.points.size()), s.points.data()); }
  void operator()(const Points& s) { geometry.polypoint(static_cast<Adesk::UInt32>(s.points.size()), s.points.data()); }
  void operator()(const Circle& s) { geometry.circle(s.center, s.radius, s.normal); }
  void operator()(const Arc& s) { geometry.circularArc(s.start, s.middle, s.end, s.arcType); }
  void operator()(const Text& s) {
    AcGiTextStyle style(s.fontFile.c_str(), s.bigFontFile.c_str(), s.height, s.widthFactor, s.oblique, 1.0, s.backward,
                        s.upsideDown);
    if (!s.typeface.empty()) style.setFont(s.typeface.c_str(), false, false, 0, 0);
    // The kept text has its control codes interpreted already.
    geometry.text(s.position, s.normal, s.direction, s.text.c_str(), static_cast<Adesk::Int32>(s.text.size()),
                  Adesk::kTrue, style);
  }
};

}  // namespace

void replay(const DisplayList& list, AcGiWorldDraw& mode) {
  AcGiSubEntityTraits& traits = mode.subEntityTraits();
  for (const auto& primitive : list) {
    traits.setTrueColor(primitive.traits.color);
    traits.setLineWeight(primitive.traits.lineWeight);
    traits.setFillType(primitive.traits.fillType);
    std::visit(Replayer{mode.geometry()}, primitive.shape);
  }
}

}  // namespace hostcad::gi
