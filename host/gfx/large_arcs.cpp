#include "gfx/large_arcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hostcad::gfx {
namespace {

// Below this radius in pixels cairo's own arcs are quick and exact.
constexpr double kLargeRadius = 1.0e5;
// Points along the visible part: far more than a picture's width needs, where the part is
// almost straight.
constexpr int kSegments = 512;

double wrapped(double angle) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  angle = std::fmod(angle, kTurn);
  return angle < 0 ? angle + kTurn : angle;
}

struct Distances {
  double nearest;
  double farthest;
};

Distances distancesToBox(const AcGePoint2d& c, const PictureBox& box) {
  const double x0 = -box.margin, y0 = -box.margin, x1 = box.width + box.margin, y1 = box.height + box.margin;
  const double dx = std::max({x0 - c.x, 0.0, c.x - x1});
  const double dy = std::max({y0 - c.y, 0.0, c.y - y1});
  const double fx = std::max(std::abs(c.x - x0), std::abs(c.x - x1));
  const double fy = std::max(std::abs(c.y - y0), std::abs(c.y - y1));
  return {std::hypot(dx, dy), std::hypot(fx, fy)};
}

}  // namespace

bool discCoversBox(const AcGePoint2d& center, double radius, const PictureBox& box) {
  return radius >= distancesToBox(center, box).farthest;
}

std::optional<std::vector<std::vector<AcGePoint2d>>> visiblePartOfLargeArc(const AcGePoint2d& center, double radius,
                                                                           double startAngle, double sweep,
                                                                           const PictureBox& box) {
  if (!(radius > kLargeRadius)) return std::nullopt;
  std::vector<std::vector<AcGePoint2d>> pieces;
  const Distances d = distancesToBox(center, box);
  if (!std::isfinite(radius) || d.nearest <= 0 || radius < d.nearest || radius > d.farthest) return pieces;
  // Seen from a centre outside the box, the box lies within less than half a turn: the angles
  // of its corners, taken about the direction of its middle, bound the part that can show.
  const double x0 = -box.margin, y0 = -box.margin, x1 = box.width + box.margin, y1 = box.height + box.margin;
  const double middle = std::atan2((y0 + y1) / 2 - center.y, (x0 + x1) / 2 - center.x);
  double low = 0, high = 0;
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
    const double a = std::remainder(std::atan2(y - center.y, x - center.x) - middle, 2.0 * std::numbers::pi);
    low = std::min(low, a);
    high = std::max(high, a);
  }
  // The arc runs from `from` for `span` radians; samples of the window outside it are left out.
  const double from = sweep >= 0 ? startAngle : startAngle + sweep;
  const double span = std::abs(sweep);
  bool inside = false;
  for (int i = 0; i <= kSegments; ++i) {
    const double a = middle + low + (high - low) * i / kSegments;
    const bool onArc = span >= 2.0 * std::numbers::pi || wrapped(a - from) <= span;
    if (onArc && !inside) pieces.emplace_back();
    if (onArc) pieces.back().emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    inside = onArc;
  }
  return pieces;
}

}  // namespace hostcad::gfx
