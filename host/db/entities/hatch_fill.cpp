#include "db/entities/hatch_fill.h"

#include <algorithm>
#include <cmath>

namespace hostcad::db {

namespace {

// Past these the pattern would be a grey wash of lines on any sheet; it is filled instead.
constexpr std::size_t kMostLines = 20000;
constexpr std::size_t kMostStrokes = 400000;

struct Edge {
  AcGePoint2d low, high;  // low.y <= high.y

  double xAt(double y) const {
    if (high.y - low.y < 1e-300) return low.x;
    return low.x + (high.x - low.x) * (y - low.y) / (high.y - low.y);
  }
};

std::vector<Edge> edgesOf(std::span<const Loop> loops) {
  std::vector<Edge> edges;
  for (const Loop& loop : loops) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      AcGePoint2d a = loop[i], b = loop[(i + 1) % loop.size()];
      if (a.y == b.y) continue;
      edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
    }
  }
  return edges;
}

// Where the line y = t crosses the loops, left to right: between the first and second the
// area is inside, between the second and third outside, and so on.
std::vector<double> crossings(const std::vector<Edge>& edges, double t) {
  std::vector<double> xs;
  for (const Edge& e : edges)
    if (e.low.y <= t && t < e.high.y) xs.push_back(e.xAt(t));
  std::sort(xs.begin(), xs.end());
  return xs;
}

}  // namespace

std::vector<Loop> evenOddPieces(std::span<const Loop> loops) {
  std::vector<Loop> pieces;
  std::vector<Edge> edges = edgesOf(loops);
  std::vector<double> levels;
  for (const Edge& e : edges) {
    levels.push_back(e.low.y);
    levels.push_back(e.high.y);
  }
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.low.y < b.low.y; });
  std::vector<const Edge*> active;
  std::size_t next = 0;
  // Between two levels no edge starts or ends, so the edges crossing the band keep their order.
  for (std::size_t l = 0; l + 1 < levels.size(); ++l) {
    double bottom = levels[l], top = levels[l + 1], middle = (bottom + top) / 2;
    while (next < edges.size() && edges[next].low.y <= bottom) active.push_back(&edges[next++]);
    std::erase_if(active, [&](const Edge* e) { return e->high.y <= bottom; });
    std::vector<const Edge*> crossing;
    for (const Edge* e : active)
      if (e->low.y <= bottom && e->high.y >= top) crossing.push_back(e);
    std::sort(crossing.begin(), crossing.end(),
              [&](const Edge* a, const Edge* b) { return a->xAt(middle) < b->xAt(middle); });
    for (std::size_t i = 0; i + 1 < crossing.size(); i += 2) {
      const Edge& left = *crossing[i];
      const Edge& right = *crossing[i + 1];
      pieces.push_back(
          {{left.xAt(bottom), bottom}, {right.xAt(bottom), bottom}, {right.xAt(top), top}, {left.xAt(top), top}});
    }
  }
  return pieces;
}

PatternStrokes patternStrokes(std::span<const Loop> loops, std::span<const PatternLine> lines) {
  PatternStrokes strokes;
  std::size_t lineCount = 0;
  for (const PatternLine& line : lines) {
    AcGeVector2d along(std::cos(line.angle), std::sin(line.angle));
    AcGeVector2d across(-along.y, along.x);
    double spacing = line.offset.x * across.x + line.offset.y * across.y;
    if (std::fabs(spacing) < 1e-12) continue;
    // The loops in the family's own frame: s along its lines from its base, t across them.
    std::vector<Loop> frame;
    double low = 1e300, high = -1e300;
    for (const Loop& loop : loops) {
      Loop turned;
      for (const AcGePoint2d& p : loop) {
        AcGeVector2d d = p - line.base;
        turned.emplace_back(d.x * along.x + d.y * along.y, d.x * across.x + d.y * across.y);
        low = std::min(low, turned.back().y);
        high = std::max(high, turned.back().y);
      }
      frame.push_back(std::move(turned));
    }
    double first = std::ceil(std::min(low / spacing, high / spacing));
    double last = std::floor(std::max(low / spacing, high / spacing));
    if (last < first) continue;
    lineCount += static_cast<std::size_t>(last - first) + 1;
    if (lineCount > kMostLines) {
      strokes = {};
      strokes.tooFine = true;
      return strokes;
    }
    std::vector<Edge> edges = edgesOf(frame);
    double period = 0;
    for (double dash : line.dashes) period += std::fabs(dash);
    double shift = line.offset.x * along.x + line.offset.y * along.y;
    auto toPlane = [&](double s, double t) { return line.base + along * s + across * t; };
    for (double k = first; k <= last; ++k) {
      double t = k * spacing;
      std::vector<double> xs = crossings(edges, t);
      double start = k * shift;  // where this line's dash pattern starts
      for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
        double from = xs[i], to = xs[i + 1];
        if (line.dashes.empty() || period < 1e-12) {
          strokes.dashes.emplace_back(toPlane(from, t), toPlane(to, t));
          continue;
        }
        double at = start + std::floor((from - start) / period) * period;
        for (std::size_t d = 0; at <= to; d = (d + 1) % line.dashes.size()) {
          double dash = line.dashes[d];
          if (dash > 0) {
            double a = std::max(at, from), b = std::min(at + dash, to);
            if (b > a) strokes.dashes.emplace_back(toPlane(a, t), toPlane(b, t));
          } else if (dash == 0 && at >= from) {
            strokes.dots.push_back(toPlane(at, t));
          }
          at += std::fabs(dash);
          if (strokes.dashes.size() + strokes.dots.size() > kMostStrokes) {
            strokes = {};
            strokes.tooFine = true;
            return strokes;
          }
        }
      }
    }
  }
  return strokes;
}

}  // namespace hostcad::db
