#include "gfx/render.h"

#include <cmath>
#include <numbers>

#include "gi/curves.h"
#include "gfx/text_layout.h"

namespace hostcad::gfx {
namespace {

constexpr AcDb::LineWeight kDefaultLineWeight = AcDb::kLnWt025;
constexpr double kPixelsPerMillimetre = 96.0 / 25.4;

// A plane seen face-on keeps its circles round; otherwise they go through as point lists.
bool faceOn(const AcGeVector3d& normal, const Projection& projection) {
  AcGeVector3d n = normal.normal();
  return std::fabs(std::fabs(n.dotProduct(projection.viewDirection())) - 1.0) < 1e-9;
}

class Renderer {
 public:
  Renderer(const EntityLook& look, const Projection& projection, Canvas& canvas)
      : look_(look), projection_(projection), canvas_(canvas) {}

  void draw(const gi::Primitive& primitive) {
    pen_.color = shownColor(primitive.traits.color, look_.byLayerColor, look_.byBlockColor);
    pen_.width = lineWidthPixels(primitive.traits.lineWeight, look_.byLayerLineWeight);
    pen_.filled = primitive.traits.fillType == kAcGiFillAlways;
    std::visit(*this, primitive.shape);
  }

  void operator()(const gi::Polyline& s) { points(s.points, false); }
  void operator()(const gi::Polygon& s) { points(s.points, true); }
  void operator()(const gi::Points& s) {
    project(s.points);
    canvas_.dots(pixels_, pen_);
  }
  void operator()(const gi::Circle& s) {
    if (faceOn(s.normal, projection_)) {
      canvas_.circle(projection_.toPixels(s.center), s.radius * projection_.scale(), pen_);
      return;
    }
    auto ps = gi::arcPoints(s.center, s.radius, s.normal, s.normal.perpVector(), 2.0 * std::numbers::pi);
    ps.pop_back();
    points(ps, true);
  }
  void operator()(const gi::Arc& s) {
    auto fit = gi::fitArc(s.start, s.middle, s.end);
    if (!fit) {
      points({s.start, s.middle, s.end}, false);
      return;
    }
    if (!faceOn(fit->normal, projection_)) {
      auto ps = gi::arcPoints(fit->center, fit->radius, fit->normal, fit->startVector, fit->sweep);
      if (s.arcType == kAcGiArcSector) ps.push_back(fit->center);
      points(ps, s.arcType != kAcGiArcSimple);
      return;
    }
    AcGePoint2d center = projection_.toPixels(fit->center);
    AcGeVector2d start = projection_.toPixels(s.start) - center;
    // Counter-clockwise about a normal towards the viewer is clockwise in pixels, whose y runs down.
    double sweep = fit->normal.dotProduct(projection_.viewDirection()) > 0 ? -fit->sweep : fit->sweep;
    canvas_.arc(center, fit->radius * projection_.scale(), std::atan2(start.y, start.x), sweep, s.arcType, pen_);
  }
  void operator()(const gi::Text& s) {
    if (s.text.empty() || s.height <= 0.0) return;
    FontChoice fonts = chooseFonts(s.fontFile, s.bigFontFile, s.typeface);
    double em = emForHeight(s.height, fonts);
    AcGeVector3d along = s.direction.normal();
    AcGeVector3d up = s.normal.normal().crossProduct(along);
    AcGeVector2d alongPixels = projection_.toPixels(along * (em * s.widthFactor));
    AcGeVector2d upPixels = projection_.toPixels(up * em);
    if (std::fabs(alongPixels.x * upPixels.y - alongPixels.y * upPixels.x) < 1e-12) return;
    if (s.backward) alongPixels = -alongPixels;
    if (s.upsideDown) upPixels = -upPixels;
    // A slant leans the up axis forward along the baseline.
    upPixels += alongPixels * std::tan(s.oblique);
    canvas_.text({s.text, fonts, {projection_.toPixels(s.position), alongPixels, upPixels}, pen_.color});
  }

 private:
  void project(const std::vector<AcGePoint3d>& ps) {
    pixels_.clear();
    for (const auto& p : ps) pixels_.push_back(projection_.toPixels(p));
  }
  void points(const std::vector<AcGePoint3d>& ps, bool closed) {
    project(ps);
    canvas_.path(pixels_, closed, pen_);
  }

  const EntityLook& look_;
  const Projection& projection_;
  Canvas& canvas_;
  Pen pen_;
  std::vector<AcGePoint2d> pixels_;
};

}  // namespace

double lineWidthPixels(AcDb::LineWeight weight, AcDb::LineWeight byLayer) {
  if (weight == AcDb::kLnWtByLayer) weight = byLayer;
  if (weight < 0) weight = kDefaultLineWeight;
  return std::max(1.0, static_cast<int>(weight) / 100.0 * kPixelsPerMillimetre);
}

void render(const gi::DisplayList& list, const EntityLook& look, const Projection& projection, Canvas& canvas) {
  Renderer renderer(look, projection, canvas);
  for (const auto& primitive : list) renderer.draw(primitive);
}

}  // namespace hostcad::gfx
