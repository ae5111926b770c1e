// What the view widget shows: the drawing's display lists, regenerated only when the drawing
// changed, and the last picture rendered from them through the view, which a pan moves on the
// screen until the next render replaces it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "cad/database.h"
#include "gfx/scene.h"
#include "gfx/view.h"

namespace hostcad::desktop {

class ViewPicture {
 public:
  // Regenerates the display lists when the database is another one, has changed since, or
  // force is set (REGEN).
  void refresh(AcDbDatabase* database, bool force);
  // Takes the entities shown highlighted.
  void setHighlighted(std::vector<AcDbObjectId> ids);
  std::vector<AcDbObjectId> highlightedNow() const;

  // Renders the scene through the view at the device scale (pixels per view pixel), the
  // highlighted entities over it.
  void render(const gfx::View& view, int deviceScale);
  // Whether the last picture shows this view at this scale of the current display lists.
  bool showsCurrent(const gfx::View& view, int deviceScale) const;
  // Whether the last picture differs from the view by a pan alone, so that it can be shown moved.
  bool differsByPan(const gfx::View& view) const;
  // Where the last picture's top left corner lies in the view's pixels.
  AcGePoint2d pictureOrigin(const gfx::View& view) const;

  cairo_surface_t* surface() const { return surface_.get(); }
  const gfx::Scene& scene() const { return scene_; }

 private:
  struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };

  gfx::Scene scene_;
  AcDbDatabase* database_ = nullptr;
  std::uint64_t changeCount_ = 0;
  std::uint64_t sceneSerial_ = 0;
  std::vector<AcDbObjectId> highlighted_;

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
  gfx::View renderedView_;
  int renderedScale_ = 0;
  std::uint64_t renderedSerial_ = 0;
};

}  // namespace hostcad::desktop
