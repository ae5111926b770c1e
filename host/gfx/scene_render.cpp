#include "gfx/bounds_canvas.h"
#include "gfx/scene.h"

namespace hostcad::gfx {

void renderScene(const Scene& scene, const View& view, Canvas& canvas) {
  Projection projection(view);
  for (const auto& graphics : scene.entities) {
    canvas.beginEntity(graphics.className, graphics.handle);
    render(graphics.list, graphics.look, projection, canvas);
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
