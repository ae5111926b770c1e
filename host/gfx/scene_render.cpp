#include "gfx/bounds_canvas.h"
#include "gfx/image_file.h"
#include "gfx/scene.h"

#include <algorithm>
#include <cmath>

namespace hostcad::gfx {

namespace {

// The stretch of a line without end that the picture shows, as a list of one line; empty when
// the line misses the picture. Projection is affine, so the line's pixels run evenly with t.
gi::DisplayList clipped(const UnboundedLine& line, const Projection& projection, const AcGeMatrix3d* model) {
  gi::DisplayList list;
  AcGePoint3d base = line.base;
  AcGeVector3d direction = line.direction;
  if (model != nullptr) {
    base.transformBy(*model);
    direction.transformBy(*model);
  }
  AcGePoint2d from = projection.toPixels(base);
  AcGeVector2d step = projection.toPixels(base + direction) - from;
  double low = line.bothWays ? -1e300 : 0.0, high = 1e300;
  // Liang and Barsky: keep the parameters where the line lies inside the picture, and a little
  // beyond its edges, so line ends never show there.
  const double margin = 2.0;
  const double bounds[2][2] = {{-margin, projection.widthPixels() + margin},
                               {-margin, projection.heightPixels() + margin}};
  const double starts[2] = {from.x, from.y}, steps[2] = {step.x, step.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::fabs(steps[axis]) < 1e-12) {
      if (starts[axis] < bounds[axis][0] || starts[axis] > bounds[axis][1]) return list;
      continue;
    }
    double a = (bounds[axis][0] - starts[axis]) / steps[axis], b = (bounds[axis][1] - starts[axis]) / steps[axis];
    low = std::max(low, std::min(a, b));
    high = std::min(high, std::max(a, b));
  }
  if (!(low < high)) return list;
  list.add(line.traits, gi::Polyline{{base + direction * low, base + direction * high}});
  return list;
}

// An image's picture through the model transform (block to world; null: none) and the view.
void drawImage(const ImageGraphics& image, const EntityLook& look, const Projection& projection, Canvas& canvas,
               const AcGeMatrix3d* model) {
  AcGePoint3d corner = image.corner;
  AcGeVector3d across = image.across, down = image.down;
  std::vector<AcGePoint3d> clip = image.clip;
  if (model != nullptr) {
    corner.transformBy(*model);
    across.transformBy(*model);
    down.transformBy(*model);
    for (AcGePoint3d& p : clip) p.transformBy(*model);
  }
  AcGePoint2d origin = projection.toPixels(corner);
  std::vector<AcGePoint2d> pixels;
  for (const AcGePoint3d& p : clip) pixels.push_back(projection.toPixels(p));
  Pen frame{shownColor(image.traits.color, look.byLayerColor, look.byBlockColor),
            lineWidthPixels(image.traits.lineWeight, look), false};
  canvas.image({*image.file, origin, projection.toPixels(corner + across) - origin,
                projection.toPixels(corner + down) - origin, pixels, image.clipInverted, image.opacity, image.opaque,
                frame});
}

// Draws an entity whose graphics are in block coordinates (model null: world coordinates),
// and what its inserts show through their cells.
void drawGraphics(const EntityGraphics& graphics, const EntityLook& look, const Projection& projection, Canvas& canvas,
                  const AcGeMatrix3d* model, bool layerOn) {
  if (layerOn && model == nullptr) render(graphics.list, look, projection, canvas);
  if (layerOn && model != nullptr) render(graphics.list, look, projection, canvas, *model);
  if (layerOn)
    for (const ImageGraphics& image : graphics.images) drawImage(image, look, projection, canvas, model);
  for (const UnboundedLine& line : layerOn ? graphics.unbounded : std::vector<UnboundedLine>{})
    render(clipped(line, projection, model), look, projection, canvas);
  if (graphics.placements.empty()) return;
  // What "by block" means for the entities of the block: this insert's own colour and weight.
  EntityLook inside;
  inside.lineWeights = look.lineWeights;
  inside.byBlockColor = shownColor(graphics.color, look.byLayerColor, look.byBlockColor);
  inside.byBlockLineWeight = graphics.lineWeight == AcDb::kLnWtByLayer   ? look.byLayerLineWeight
                             : graphics.lineWeight == AcDb::kLnWtByBlock ? look.byBlockLineWeight
                                                                         : graphics.lineWeight;
  for (const Placement& placement : graphics.placements) {
    AcGeMatrix3d cell = model == nullptr ? placement.transform : *model * placement.transform;
    for (const EntityGraphics& part : placement.block->entities) {
      EntityLook partLook = inside;
      partLook.byLayerColor = part.onLayerZero ? look.byLayerColor : part.look.byLayerColor;
      partLook.byLayerLineWeight = part.onLayerZero ? look.byLayerLineWeight : part.look.byLayerLineWeight;
      bool partOn = part.onLayerZero ? layerOn : part.layerOn;
      if (partOn || !part.placements.empty()) drawGraphics(part, partLook, projection, canvas, &cell, partOn);
    }
  }
}

}  // namespace

void renderEntity(const EntityGraphics& graphics, const Projection& projection, Canvas& canvas) {
  drawGraphics(graphics, graphics.look, projection, canvas, nullptr, graphics.layerOn);
}

void renderScene(const Scene& scene, const View& view, Canvas& canvas) {
  Projection projection(view);
  for (const auto& graphics : scene.entities) {
    canvas.beginEntity(graphics.className, graphics.handle);
    renderEntity(graphics, projection, canvas);
    canvas.endEntity();
  }
}

std::optional<EyeBox> sceneExtents(const Scene& scene, const View& view) {
  // Through a view centred on the origin one pixel wide per unit, pixels are the turned
  // plane's coordinates with y flipped.
  View measuring = view;
  measuring.center = AcGePoint2d::kOrigin;
  measuring.widthPixels = 2;
  measuring.heightPixels = 2;
  measuring.height = 2.0;
  BoundsCanvas bounds;
  renderScene(scene, measuring, bounds);
  if (bounds.empty()) return std::nullopt;
  return EyeBox{{bounds.min().x - 1.0, 1.0 - bounds.max().y}, {bounds.max().x - 1.0, 1.0 - bounds.min().y}};
}

}  // namespace hostcad::gfx
