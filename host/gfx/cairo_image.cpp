// Pictures on the cairo canvas: the part of the picture that can show is cut out first, so that
// a picture seen very close up never asks cairo for a transform or a surface beyond its ranges.
#include <algorithm>
#include <cmath>

#include "gfx/cairo_canvas.h"
#include "gfx/colors.h"
#include "gfx/image_file.h"

namespace hostcad::gfx {

namespace {

struct Span {
  int first = 0;
  int last = 0;  // one past
  bool empty() const { return last <= first; }
};

// The file pixels, along each axis, that any point of the canvas maps back to.
bool visiblePart(const ImageRun& run, double width, double height, Span& columns, Span& rows) {
  double det = run.across.x * run.down.y - run.across.y * run.down.x;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
  double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
  for (AcGePoint2d corner :
       {AcGePoint2d(0, 0), AcGePoint2d(width, 0), AcGePoint2d(0, height), AcGePoint2d(width, height)}) {
    double dx = corner.x - run.origin.x, dy = corner.y - run.origin.y;
    double u = (dx * run.down.y - dy * run.down.x) / det;
    double v = (run.across.x * dy - run.across.y * dx) / det;
    low[0] = std::min(low[0], u), high[0] = std::max(high[0], u);
    low[1] = std::min(low[1], v), high[1] = std::max(high[1], v);
  }
  const int sizes[2] = {run.file.width, run.file.height};
  Span* spans[2] = {&columns, &rows};
  for (int axis = 0; axis < 2; ++axis) {
    // One pixel more each way, for the filter's reach.
    double first = std::clamp(std::floor(low[axis]) - 1, 0.0, static_cast<double>(sizes[axis]));
    double last = std::clamp(std::ceil(high[axis]) + 1, 0.0, static_cast<double>(sizes[axis]));
    *spans[axis] = {static_cast<int>(first), static_cast<int>(last)};
    if (spans[axis]->empty()) return false;
  }
  return true;
}

// The clip polygon cut to a box a little larger than the canvas (Sutherland and Hodgman), so
// its points stay within the numbers cairo can hold.
std::vector<AcGePoint2d> cutToBox(std::span<const AcGePoint2d> polygon, double width, double height) {
  const double margin = 4.0;
  std::vector<AcGePoint2d> points(polygon.begin(), polygon.end());
  auto edge = [&](auto inside, auto cross) {
    std::vector<AcGePoint2d> kept;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const AcGePoint2d& a = points[i];
      const AcGePoint2d& b = points[(i + 1) % points.size()];
      if (inside(a)) kept.push_back(a);
      if (inside(a) != inside(b)) kept.push_back(cross(a, b));
    }
    points = std::move(kept);
  };
  auto atX = [](double x) {
    return [x](const AcGePoint2d& a, const AcGePoint2d& b) {
      double t = (x - a.x) / (b.x - a.x);
      return AcGePoint2d(x, a.y + t * (b.y - a.y));
    };
  };
  auto atY = [](double y) {
    return [y](const AcGePoint2d& a, const AcGePoint2d& b) {
      double t = (y - a.y) / (b.y - a.y);
      return AcGePoint2d(a.x + t * (b.x - a.x), y);
    };
  };
  edge([&](const AcGePoint2d& p) { return p.x >= -margin; }, atX(-margin));
  edge([&](const AcGePoint2d& p) { return p.x <= width + margin; }, atX(width + margin));
  edge([&](const AcGePoint2d& p) { return p.y >= -margin; }, atY(-margin));
  edge([&](const AcGePoint2d& p) { return p.y <= height + margin; }, atY(height + margin));
  return points;
}

void addPolygon(cairo_t* cr, const std::vector<AcGePoint2d>& points) {
  if (points.size() < 3) return;
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
}

}  // namespace

void CairoCanvas::image(const ImageRun& run) {
  const ImageFile& file = run.file;
  if (file.width <= 0 || file.height <= 0 || run.clip.size() < 3) return;
  const double width = cairo_image_surface_get_width(surface_.get());
  const double height = cairo_image_surface_get_height(surface_.get());
  Span columns, rows;
  if (!visiblePart(run, width, height, columns, rows)) return;
  // The visible rows and columns, painted straight from the decoded words.
  auto* first = const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(
      file.pixels.data() + static_cast<std::size_t>(rows.first) * file.width + columns.first));
  cairo_surface_t* part = cairo_image_surface_create_for_data(first, CAIRO_FORMAT_ARGB32, columns.last - columns.first,
                                                              rows.last - rows.first, file.width * 4);
  if (cairo_surface_status(part) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(part);
    return;
  }
  cairo_t* cr = cr_.get();
  cairo_save(cr);
  std::vector<AcGePoint2d> clip = cutToBox(run.clip, width, height);
  if (run.clipInverted) {
    // What lies outside the boundary and inside the picture: the picture's own frame with the
    // boundary as a hole.
    AcGePoint2d corner = run.origin;
    std::vector<AcGePoint2d> whole = {corner, corner + run.across * file.width,
                                      corner + run.across * file.width + run.down * file.height,
                                      corner + run.down * file.height};
    addPolygon(cr, cutToBox(whole, width, height));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  }
  addPolygon(cr, clip);
  cairo_clip(cr);
  AcGePoint2d origin = run.origin + run.across * columns.first + run.down * rows.first;
  cairo_matrix_t m;
  cairo_matrix_init(&m, run.across.x, run.across.y, run.down.x, run.down.y, origin.x, origin.y);
  cairo_transform(cr, &m);
  cairo_rectangle(cr, 0, 0, columns.last - columns.first, rows.last - rows.first);
  cairo_clip(cr);
  if (run.opaque) {
    // The sheet first, so that nothing under the picture shows through its clear pixels.
    cairo_set_source_rgb(cr, kSheetColor.red / 255.0, kSheetColor.green / 255.0, kSheetColor.blue / 255.0);
    cairo_paint(cr);
  }
  cairo_set_source_surface(cr, part, 0, 0);
  // Pixels seen larger than a few picture pixels stay sharp squares, as CAD programs show them.
  if (std::min(run.across.length(), run.down.length()) > 2.0)
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint_with_alpha(cr, std::clamp(run.opacity, 0.0, 1.0));
  cairo_restore(cr);
  cairo_surface_destroy(part);
}

}  // namespace hostcad::gfx
