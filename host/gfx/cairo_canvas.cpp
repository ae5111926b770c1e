#include "gfx/cairo_canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "gfx/png_file.h"
#include "gfx/text_layout.h"

namespace hostcad::gfx {
namespace {

void setColor(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }

}  // namespace

CairoCanvas::CairoCanvas(int widthPixels, int heightPixels)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, widthPixels, heightPixels)),
      cr_(cairo_create(surface_.get())) {
  if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cannot make a picture of ") + std::to_string(widthPixels) + "x" +
                             std::to_string(heightPixels) +
                             " pixels: " + cairo_status_to_string(cairo_status(cr_.get())));
  setColor(cr_.get(), kSheetColor);
  cairo_paint(cr_.get());
  cairo_set_line_cap(cr_.get(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_.get(), CAIRO_LINE_JOIN_ROUND);
}

void CairoCanvas::writePng(const std::string& path) { writePngFile(path, surface_.get()); }

void CairoCanvas::finishShape(const Pen& pen, bool closed) {
  cairo_t* cr = cr_.get();
  setColor(cr, pen.color);
  cairo_set_line_width(cr, pen.width);
  if (closed) cairo_close_path(cr);
  // The fill must keep the path, because the stroke that follows outlines the same path and then
  // clears it.
  if (closed && pen.filled) cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void CairoCanvas::path(std::span<const AcGePoint2d> points, bool closed, const Pen& pen) {
  if (points.empty()) return;
  cairo_t* cr = cr_.get();
  cairo_move_to(cr, points[0].x, points[0].y);
  // A single point still shows, as a dot of the line's width.
  if (points.size() == 1) cairo_line_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  finishShape(pen, closed);
}

PictureBox CairoCanvas::box(const Pen& pen) const {
  return {static_cast<double>(cairo_image_surface_get_width(surface_.get())),
          static_cast<double>(cairo_image_surface_get_height(surface_.get())), pen.width};
}

bool CairoCanvas::largeArc(const AcGePoint2d& center, double radius, double startAngle, double sweep,
                           bool fillsWhenLarge, const Pen& pen) {
  auto pieces = visiblePartOfLargeArc(center, radius, startAngle, sweep, box(pen));
  if (!pieces) return false;
  if (fillsWhenLarge && pen.filled && discCoversBox(center, radius, box(pen))) {
    setColor(cr_.get(), pen.color);
    cairo_paint(cr_.get());
    return true;
  }
  for (const auto& piece : *pieces) path(piece, false, pen);
  return true;
}

void CairoCanvas::circle(const AcGePoint2d& center, double radius, const Pen& pen) {
  if (largeArc(center, radius, 0.0, 2.0 * std::numbers::pi, true, pen)) return;
  cairo_new_sub_path(cr_.get());
  cairo_arc(cr_.get(), center.x, center.y, radius, 0.0, 2.0 * std::numbers::pi);
  finishShape(pen, true);
}

void CairoCanvas::arc(const AcGePoint2d& center, double radius, double startAngle, double sweep, AcGiArcType arcType,
                      const Pen& pen) {
  if (largeArc(center, radius, startAngle, sweep, false, pen)) return;
  cairo_t* cr = cr_.get();
  cairo_new_sub_path(cr);
  if (sweep >= 0) cairo_arc(cr, center.x, center.y, radius, startAngle, startAngle + sweep);
  else cairo_arc_negative(cr, center.x, center.y, radius, startAngle, startAngle + sweep);
  if (arcType == kAcGiArcSector) cairo_line_to(cr, center.x, center.y);
  finishShape(pen, arcType != kAcGiArcSimple);
}

void CairoCanvas::dots(std::span<const AcGePoint2d> points, const Pen& pen) {
  cairo_t* cr = cr_.get();
  setColor(cr, pen.color);
  for (const auto& p : points) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x, p.y, std::max(1.0, pen.width), 0.0, 2.0 * std::numbers::pi);
    cairo_fill(cr);
  }
}

void CairoCanvas::text(const TextRun& run) {
  cairo_t* cr = cr_.get();
  TextLayout layout(run.text, run.fonts);
  const TextPlacement& p = run.placement;
  // cairo holds coordinates in 24.8 fixed point, about 8 million pixels either way: a run that
  // reaches beyond (a text height of 1e30, or text far off the picture) would leave the picture
  // in an error state, and nothing drawn after it would show. Such a run is left out.
  constexpr double kFarthest = 4.0e6;
  double size = std::max(p.up.length(), p.along.length()) * (std::max(1.0, layout.advance()) + 1.0);
  if (!(std::hypot(p.origin.x, p.origin.y) + size <= kFarthest)) return;
  // Layout units (reference pixels, y down, origin at the layout's top left) to pixels.
  double unit = 1.0 / kReferenceEm;
  cairo_matrix_t m;
  cairo_matrix_init(&m, p.along.x * unit, p.along.y * unit, -p.up.x * unit, -p.up.y * unit, p.origin.x, p.origin.y);
  cairo_save(cr);
  cairo_transform(cr, &m);
  cairo_move_to(cr, 0.0, -layout.baseline() * kReferenceEm);
  setColor(cr, run.color);
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}

}  // namespace hostcad::gfx
