#include "gfx/dashes.h"

#include <cmath>

namespace hostcad::gfx {

namespace {

// More pieces than this in one path would draw as a solid line at any zoom.
constexpr std::size_t kMostPieces = 20000;

}  // namespace

std::optional<DashedPath> dashPath(std::span<const AcGePoint3d> path, bool closed, std::span<const double> pattern) {
  double period = 0.0;
  for (double dash : pattern) period += std::fabs(dash);
  if (pattern.empty() || period <= 1e-12 || path.size() < 2) return std::nullopt;
  std::vector<AcGePoint3d> points(path.begin(), path.end());
  if (closed) points.push_back(path.front());
  double length = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i) length += points[i - 1].distanceTo(points[i]);
  if (length / period * static_cast<double>(pattern.size()) > static_cast<double>(kMostPieces)) return std::nullopt;

  DashedPath out;
  std::size_t dash = 0;
  double left = std::fabs(pattern[0]);  // what remains of the current dash or gap
  bool drawing = pattern[0] > 0;
  if (pattern[0] == 0) out.dots.push_back(points[0]);
  std::vector<AcGePoint3d> current;
  if (drawing) current.push_back(points[0]);
  auto nextDash = [&](const AcGePoint3d& at) {
    if (drawing && current.size() >= 2) out.dashes.push_back(std::move(current));
    current.clear();
    dash = (dash + 1) % pattern.size();
    left = std::fabs(pattern[dash]);
    drawing = pattern[dash] > 0;
    if (pattern[dash] == 0) out.dots.push_back(at);
    if (drawing) current.push_back(at);
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    AcGePoint3d from = points[i - 1];
    double segment = from.distanceTo(points[i]);
    AcGeVector3d step = segment > 0 ? (points[i] - from) / segment : AcGeVector3d();
    while (segment > 0) {
      if (left > segment) {
        left -= segment;
        segment = 0;
        if (drawing) current.push_back(points[i]);
        break;
      }
      from += step * left;
      segment -= left;
      if (drawing) current.push_back(from);
      nextDash(from);
    }
  }
  if (drawing && current.size() >= 2) out.dashes.push_back(std::move(current));
  return out;
}

}  // namespace hostcad::gfx
