#include "desktop/highlight_canvas.h"

namespace hostcad::desktop {

namespace {

constexpr gfx::Rgb kHighlight{30, 144, 255};

}  // namespace

gfx::Pen HighlightCanvas::highlighted(const gfx::Pen& pen) {
  gfx::Pen shown = pen;
  shown.color = kHighlight;
  shown.width = pen.width + 2.0;
  return shown;
}

void HighlightCanvas::beginEntity(std::string_view className, std::uint64_t handle) {
  target_.beginEntity(className, handle);
}

void HighlightCanvas::endEntity() { target_.endEntity(); }

void HighlightCanvas::path(std::span<const AcGePoint2d> points, bool closed, const gfx::Pen& pen) {
  target_.path(points, closed, highlighted(pen));
}

void HighlightCanvas::circle(const AcGePoint2d& center, double radius, const gfx::Pen& pen) {
  target_.circle(center, radius, highlighted(pen));
}

void HighlightCanvas::arc(const AcGePoint2d& center, double radius, double startAngle, double sweep,
                          AcGiArcType arcType, const gfx::Pen& pen) {
  target_.arc(center, radius, startAngle, sweep, arcType, highlighted(pen));
}

void HighlightCanvas::dots(std::span<const AcGePoint2d> points, const gfx::Pen& pen) {
  target_.dots(points, highlighted(pen));
}

void HighlightCanvas::text(const gfx::TextRun& run) {
  gfx::TextRun shown = run;
  shown.color = kHighlight;
  target_.text(shown);
}

}  // namespace hostcad::desktop
