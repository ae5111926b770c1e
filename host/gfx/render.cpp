#include "gfx/render.h"

#include <cmath>
#include <numbers>

#include "gfx/text_layout.h"
#include "gi/curves.h"

namespace hostcad::gfx {
namespace {

// Used when a weight is still negative after "by layer" has been resolved.
constexpr AcDb::LineWeight kDefaultLineWeight = AcDb::kLnWt025;
// 96 pixels to the inch over 25.4 mm to the inch, about 3.78.
constexpr double kPixelsPerMillimetre = 96.0 / 25.4;

// A plane seen face-on keeps its circles round; otherwise they go through as point lists.
bool faceOn(const AcGeVector3d& normal, const Projection& projection) {
  // The outer absolute value also accepts a plane seen from behind. With a unit view direction the
  // tolerance allows a tilt of about 0.00004 radians.
  AcGeVector3d n = normal.normal();
  return std::fabs(std::fabs(n.dotProduct(projection.viewDirection())) - 1.0) < 1e-9;
}

// A curve or text taken through a transform: still a curve where the transform keeps shapes,
// points along it where it does not.
gi::Shape moved(gi::Circle s, const AcGeMatrix3d& m, bool keepsShapes) {
  if (keepsShapes) {
    AcGeVector3d n = s.normal;
    return gi::Circle{s.center.transformBy(m), s.radius * m.scale(), n.transformBy(m).normal()};
  }
  auto ps = gi::arcPoints(s.center, s.radius, s.normal, s.normal.perpVector(), 2.0 * std::numbers::pi);
  ps.pop_back();
  for (auto& p : ps) p.transformBy(m);
  return gi::Polygon{std::move(ps)};
}

gi::Shape moved(gi::Arc s, const AcGeMatrix3d& m, bool keepsShapes) {
  auto fit = keepsShapes ? std::nullopt : gi::fitArc(s.start, s.middle, s.end);
  if (!fit) return gi::Arc{s.start.transformBy(m), s.middle.transformBy(m), s.end.transformBy(m), s.arcType};
  auto ps = gi::arcPoints(fit->center, fit->radius, fit->normal, fit->startVector, fit->sweep);
  if (s.arcType == kAcGiArcSector) ps.push_back(fit->center);
  for (auto& p : ps) p.transformBy(m);
  if (s.arcType == kAcGiArcSimple) return gi::Polyline{std::move(ps)};
  return gi::Polygon{std::move(ps)};
}

gi::Text movedText(gi::Text s, const AcGeMatrix3d& m) {
  AcGeVector3d along = s.direction.normal();
  AcGeVector3d up = s.normal.normal().crossProduct(along);
  along.transformBy(m);
  up.transformBy(m);
  s.position.transformBy(m);
  double alongScale = along.length();
  double upScale = up.length();
  if (alongScale > 0.0 && upScale > 0.0) {
    s.direction = along / alongScale;
    // The plane's normal follows the transformed axes, so a mirror shows the text mirrored.
    s.normal = along.crossProduct(up).normal();
    s.height *= upScale;
    s.widthFactor *= alongScale / upScale;
  }
  return s;
}

class Renderer {
 public:
  Renderer(const EntityLook& look, const Projection& projection, Canvas& canvas, const AcGeMatrix3d* model = nullptr)
      : look_(look),
        projection_(projection),
        canvas_(canvas),
        model_(model),
        keepsShapes_(model == nullptr || model->isUniScaledOrtho()) {}

  void draw(const gi::Primitive& primitive) {
    pen_.color = shownColor(primitive.traits.color, look_.byLayerColor, look_.byBlockColor);
    pen_.width = lineWidthPixels(primitive.traits.lineWeight, look_);
    pen_.filled = primitive.traits.fillType == kAcGiFillAlways;
    if (model_ == nullptr) {
      std::visit(*this, primitive.shape);
      return;
    }
    // Point lists go through the model transform as they are projected; curves and text are
    // moved first, and their own drawing then projects them as they are.
    movedAlready_ = true;
    if (const auto* circle = std::get_if<gi::Circle>(&primitive.shape))
      std::visit(*this, moved(*circle, *model_, keepsShapes_));
    else if (const auto* arc = std::get_if<gi::Arc>(&primitive.shape))
      std::visit(*this, moved(*arc, *model_, keepsShapes_));
    else if (const auto* text = std::get_if<gi::Text>(&primitive.shape)) (*this)(movedText(*text, *model_));
    else {
      movedAlready_ = false;
      std::visit(*this, primitive.shape);
    }
    movedAlready_ = false;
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
    if (model_ != nullptr && !movedAlready_) {
      for (AcGePoint3d p : ps) pixels_.push_back(projection_.toPixels(p.transformBy(*model_)));
      return;
    }
    for (const auto& p : ps) pixels_.push_back(projection_.toPixels(p));
  }
  void points(const std::vector<AcGePoint3d>& ps, bool closed) {
    project(ps);
    canvas_.path(pixels_, closed, pen_);
  }

  const EntityLook& look_;
  const Projection& projection_;
  Canvas& canvas_;
  const AcGeMatrix3d* model_;
  bool keepsShapes_;
  // Set while a shape that was moved through the model transform is drawn.
  bool movedAlready_ = false;
  Pen pen_;
  std::vector<AcGePoint2d> pixels_;
};

}  // namespace

double lineWidthPixels(AcDb::LineWeight weight, const EntityLook& look) {
  if (!look.lineWeights) return 1.0;
  if (weight == AcDb::kLnWtByBlock) weight = look.byBlockLineWeight;
  return lineWidthPixels(weight, look.byLayerLineWeight);
}

// "By layer" is resolved first, because the layer's own weight may be negative too and then needs
// the default. A weight of 100 is 1 mm and gives 3.78 pixels; 25 gives 0.94 and is raised to 1.
double lineWidthPixels(AcDb::LineWeight weight, AcDb::LineWeight byLayer) {
  if (weight == AcDb::kLnWtByLayer) weight = byLayer;
  if (weight < 0) weight = kDefaultLineWeight;
  return std::max(1.0, static_cast<int>(weight) / 100.0 * kPixelsPerMillimetre);
}

void render(const gi::DisplayList& list, const EntityLook& look, const Projection& projection, Canvas& canvas) {
  Renderer renderer(look, projection, canvas);
  for (const auto& primitive : list) renderer.draw(primitive);
}

void render(const gi::DisplayList& list, const EntityLook& look, const Projection& projection, Canvas& canvas,
            const AcGeMatrix3d& model) {
  Renderer renderer(look, projection, canvas, &model);
  for (const auto& primitive : list) renderer.draw(primitive);
}

}  // namespace hostcad::gfx
