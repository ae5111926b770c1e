#include "desktop/view_picture.h"

#include <algorithm>

#include "db/database_state.h"
#include "desktop/highlight_canvas.h"
#include "editor/selection_sets.h"
#include "gfx/cairo_canvas.h"

namespace hostcad::desktop {

namespace {

bool sameShape(const gfx::View& a, const gfx::View& b) {
  return a.target == b.target && a.direction == b.direction && a.height == b.height && a.twist == b.twist &&
         a.widthPixels == b.widthPixels && a.heightPixels == b.heightPixels;
}

}  // namespace

void ViewPicture::refresh(AcDbDatabase* database, bool force) {
  std::uint64_t changes = database != nullptr ? db::DatabaseState::of(*database).changeCount : 0;
  if (!force && database == database_ && changes == changeCount_ && sceneSerial_ != 0) return;
  scene_ = gfx::regenerate(database);
  database_ = database;
  changeCount_ = changes;
  ++sceneSerial_;
}

void ViewPicture::setHighlighted(std::vector<AcDbObjectId> ids) {
  if (ids == highlighted_) return;
  highlighted_ = std::move(ids);
  ++sceneSerial_;
}

std::vector<AcDbObjectId> ViewPicture::highlightedNow() const {
  std::vector<AcDbObjectId> ids;
  for (const gfx::EntityGraphics& graphics : scene_.entities)
    if (editor::isHighlighted(graphics.id)) ids.push_back(graphics.id);
  return ids;
}

void ViewPicture::render(const gfx::View& view, int deviceScale) {
  gfx::View scaled = view;
  scaled.widthPixels = std::max(1, view.widthPixels * deviceScale);
  scaled.heightPixels = std::max(1, view.heightPixels * deviceScale);
  gfx::CairoCanvas canvas(scaled.widthPixels, scaled.heightPixels);
  gfx::renderScene(scene_, scaled, canvas);
  if (!highlighted_.empty()) {
    gfx::Projection projection(scaled);
    HighlightCanvas over(canvas);
    // A selection may hold every entity of the drawing: look each one up in a sorted copy.
    std::vector<AcDbObjectId> sorted = highlighted_;
    std::sort(sorted.begin(), sorted.end());
    for (const gfx::EntityGraphics& graphics : scene_.entities) {
      if (!std::binary_search(sorted.begin(), sorted.end(), graphics.id)) continue;
      over.beginEntity(graphics.className, graphics.handle);
      gfx::renderEntity(graphics, projection, over);
      over.endEntity();
    }
  }
  cairo_surface_t* made = canvas.surface();
  cairo_surface_flush(made);
  cairo_surface_set_device_scale(made, deviceScale, deviceScale);
  surface_.reset(cairo_surface_reference(made));
  renderedView_ = view;
  renderedScale_ = deviceScale;
  renderedSerial_ = sceneSerial_;
}

bool ViewPicture::showsCurrent(const gfx::View& view, int deviceScale) const {
  return surface_ != nullptr && renderedSerial_ == sceneSerial_ && renderedScale_ == deviceScale &&
         sameShape(view, renderedView_) && view.center == renderedView_.center;
}

bool ViewPicture::differsByPan(const gfx::View& view) const {
  return surface_ != nullptr && sameShape(view, renderedView_);
}

AcGePoint2d ViewPicture::pictureOrigin(const gfx::View& view) const {
  // The last picture's centre, as a world point, seen through the view now.
  AcGePoint3d renderedCenter = gfx::Projection(renderedView_).centerWorld();
  AcGePoint2d at = gfx::Projection(view).toPixels(renderedCenter);
  return {at.x - view.widthPixels / 2.0, at.y - view.heightPixels / 2.0};
}

}  // namespace hostcad::desktop
