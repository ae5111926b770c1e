#include "db/entities/spline_curve.h"

#include <algorithm>
#include <cmath>

namespace hostcad::db {

namespace {

// A point with its weight, for the rational case: (w·x, w·y, w·z, w).
struct Weighted {
  double x = 0, y = 0, z = 0, w = 0;
};

Weighted blend(const Weighted& a, const Weighted& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// The point at u of the span [knots[k], knots[k+1]).
AcGePoint3d deBoor(double u, int degree, std::span<const double> knots, std::span<const AcGePoint3d> controls,
                   std::span<const double> weights, std::size_t k) {
  std::vector<Weighted> d(static_cast<std::size_t>(degree) + 1);
  for (int j = 0; j <= degree; ++j) {
    std::size_t i = k - static_cast<std::size_t>(degree) + static_cast<std::size_t>(j);
    double w = weights.empty() ? 1.0 : weights[i];
    d[static_cast<std::size_t>(j)] = {controls[i].x * w, controls[i].y * w, controls[i].z * w, w};
  }
  for (int r = 1; r <= degree; ++r) {
    for (int j = degree; j >= r; --j) {
      std::size_t i = k - static_cast<std::size_t>(degree) + static_cast<std::size_t>(j);
      double left = knots[i];
      double right = knots[i + static_cast<std::size_t>(degree - r) + 1];
      double alpha = right > left ? (u - left) / (right - left) : 0.0;
      d[static_cast<std::size_t>(j)] = blend(d[static_cast<std::size_t>(j) - 1], d[static_cast<std::size_t>(j)], alpha);
    }
  }
  const Weighted& p = d[static_cast<std::size_t>(degree)];
  double w = std::fabs(p.w) > 1e-300 ? p.w : 1.0;
  return {p.x / w, p.y / w, p.z / w};
}

// The direction of the curve at an end that a file gives no tangent for, as CAD programs
// estimate it: Akima's five-point rule, with the chord directions beyond the end extended
// linearly. atStart picks the end (both point along the curve); fewer than three points give
// the chord's direction.
AcGeVector3d estimatedTangent(std::span<const AcGePoint3d> fit, bool atStart) {
  std::size_t n = fit.size();
  auto chord = [&](std::size_t i) {
    AcGeVector3d d = atStart ? fit[i + 1] - fit[i] : fit[n - 1 - i] - fit[n - 2 - i];
    double length = d.length();
    return length > 1e-12 ? d / length : AcGeVector3d();
  };
  if (n < 3) return chord(0);
  AcGeVector3d m0 = chord(0), m1 = chord(1);
  AcGeVector3d before = m0 * 2 - m1, beforeThat = before * 2 - m0;
  double a = (m1 - m0).length(), b = (before - beforeThat).length();
  AcGeVector3d t = a + b > 1e-12 ? (before * a + m0 * b) / (a + b) : (before + m0) / 2;
  if (t.length() <= 1e-12) t = m0;
  return t.normal();
}

}  // namespace

std::vector<AcGePoint3d> nurbsPoints(int degree, std::span<const double> knots, std::span<const AcGePoint3d> controls,
                                     std::span<const double> weights, int pointsPerSpan) {
  std::vector<AcGePoint3d> points;
  std::size_t count = controls.size();
  if (degree < 1 || count < static_cast<std::size_t>(degree) + 1 ||
      knots.size() != count + static_cast<std::size_t>(degree) + 1)
    return points;
  if (!weights.empty() && weights.size() != count) weights = {};
  if (!std::is_sorted(knots.begin(), knots.end())) return points;
  int perSpan = degree == 1 ? 1 : pointsPerSpan;
  for (std::size_t k = static_cast<std::size_t>(degree); k < count; ++k) {
    double start = knots[k], end = knots[k + 1];
    if (end <= start) continue;
    for (int i = points.empty() ? 0 : 1; i <= perSpan; ++i) {
      // The end of a span is taken in that span, so the curve's own end is reached too.
      double u = i == perSpan ? end : start + (end - start) * i / perSpan;
      points.push_back(deBoor(u, degree, knots, controls, weights, k));
    }
  }
  return points;
}

std::vector<AcGePoint3d> fitCurvePoints(std::span<const AcGePoint3d> fit, const AcGeVector3d& startTangent,
                                        const AcGeVector3d& endTangent, int pointsPerSpan) {
  std::vector<AcGePoint3d> points;
  if (fit.size() < 2) return points;
  std::size_t n = fit.size() - 1;
  std::vector<double> h(n);
  for (std::size_t i = 0; i < n; ++i) h[i] = std::max(fit[i].distanceTo(fit[i + 1]), 1e-12);
  // Second derivatives M solve a tridiagonal system (Thomas algorithm), one row per point.
  std::vector<double> lower(n + 1), diagonal(n + 1), upper(n + 1);
  std::vector<AcGeVector3d> rhs(n + 1);
  auto slope = [&](std::size_t i) { return (fit[i + 1] - fit[i]) / h[i]; };
  AcGeVector3d startDirection = startTangent.length() > 1e-12 ? startTangent.normal() : estimatedTangent(fit, true);
  AcGeVector3d endDirection = endTangent.length() > 1e-12 ? endTangent.normal() : estimatedTangent(fit, false);
  bool clampStart = startDirection.length() > 1e-12, clampEnd = endDirection.length() > 1e-12;
  diagonal[0] = clampStart ? 2 * h[0] : 1;
  upper[0] = clampStart ? h[0] : 0;
  rhs[0] = clampStart ? (slope(0) - startDirection) * 6 : AcGeVector3d();
  for (std::size_t i = 1; i < n; ++i) {
    lower[i] = h[i - 1];
    diagonal[i] = 2 * (h[i - 1] + h[i]);
    upper[i] = h[i];
    rhs[i] = (slope(i) - slope(i - 1)) * 6;
  }
  lower[n] = clampEnd ? h[n - 1] : 0;
  diagonal[n] = clampEnd ? 2 * h[n - 1] : 1;
  rhs[n] = clampEnd ? (endDirection - slope(n - 1)) * 6 : AcGeVector3d();
  for (std::size_t i = 1; i <= n; ++i) {
    double m = lower[i] / diagonal[i - 1];
    diagonal[i] -= m * upper[i - 1];
    rhs[i] -= rhs[i - 1] * m;
  }
  std::vector<AcGeVector3d> second(n + 1);
  second[n] = rhs[n] / diagonal[n];
  for (std::size_t i = n; i-- > 0;) second[i] = (rhs[i] - second[i + 1] * upper[i]) / diagonal[i];
  points.push_back(fit[0]);
  for (std::size_t i = 0; i < n; ++i) {
    for (int j = 1; j <= pointsPerSpan; ++j) {
      double t = h[i] * j / pointsPerSpan, s = h[i] - t;
      AcGeVector3d p = second[i] * (s * s * s / (6 * h[i])) + second[i + 1] * (t * t * t / (6 * h[i])) +
                       (fit[i].asVector() / h[i] - second[i] * (h[i] / 6)) * s +
                       (fit[i + 1].asVector() / h[i] - second[i + 1] * (h[i] / 6)) * t;
      points.push_back(AcGePoint3d::kOrigin + p);
    }
  }
  return points;
}

}  // namespace hostcad::db
