#include "gfx/bounds_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gfx/text_metrics.h"
#include "gi/curves.h"

namespace hostcad::gfx {

void BoundsCanvas::add(const AcGePoint2d& p) {
  if (empty_) {
    min_ = max_ = p;
    empty_ = false;
    return;
  }
  min_.set(std::min(min_.x, p.x), std::min(min_.y, p.y));
  max_.set(std::max(max_.x, p.x), std::max(max_.y, p.y));
}

void BoundsCanvas::path(std::span<const AcGePoint2d> points, bool, const Pen&) {
  for (const auto& p : points) add(p);
}

void BoundsCanvas::circle(const AcGePoint2d& center, double radius, const Pen&) {
  add({center.x - radius, center.y - radius});
  add({center.x + radius, center.y + radius});
}

void BoundsCanvas::arc(const AcGePoint2d& center, double radius, double startAngle, double sweep, AcGiArcType arcType,
                       const Pen&) {
  int segments = gi::arcSegments(sweep);
  for (int i = 0; i <= segments; ++i) {
    double t = startAngle + sweep * i / segments;
    add({center.x + radius * std::cos(t), center.y + radius * std::sin(t)});
  }
  if (arcType == kAcGiArcSector) add(center);
}

void BoundsCanvas::dots(std::span<const AcGePoint2d> points, const Pen&) {
  for (const auto& p : points) add(p);
}

void BoundsCanvas::text(const TextRun& run) {
  TextMetrics metrics = measureText(run.text, run.fonts);
  const TextPlacement& p = run.placement;
  // The advance along the baseline and the ink above and below it.
  double right = std::max(metrics.advance, metrics.inkRight);
  // Taking in 0 keeps the start of the baseline inside even when the ink begins to its right.
  double left = std::min(0.0, metrics.inkLeft);
  // Text may be turned, so all four corners are needed.
  for (double x : {left, right})
    for (double y : {metrics.inkBottom, metrics.inkTop}) add(p.origin + p.along * x + p.up * y);
}

}  // namespace hostcad::gfx
