#include "db/entities/hatch_data.h"

#include <cmath>
#include <functional>

#include "db/entities/spline_curve.h"
#include "db/group_values.h"

namespace hostcad::db {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegrees = 180.0 / kPi;
constexpr int kArcPoints = 48;
constexpr int kSplinePointsPerSpan = 8;
constexpr int kPolylinePath = 2;
enum EdgeType { kLine = 1, kCircularArc = 2, kEllipticArc = 3, kSpline = 4 };

double normalizedDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360.0 : d;
}

AcGeVector2d direction(double radians) { return {std::cos(radians), std::sin(radians)}; }

// Walks the groups in file order. What the file holds is read through it; where a value
// stands is handed to the visitor of that kind, which an edit uses to rewrite it.
class Walker {
 public:
  struct Visitor {
    std::function<void(std::size_t x)> point;   // x at the index, y right after
    std::function<void(std::size_t x)> vector;  // a direction and length, x then y
    std::function<void(std::size_t index)> length;
    std::function<void(std::size_t x)> bulge;  // the bulge of a polyline vertex
    std::function<void(std::size_t start, std::size_t end, std::size_t ccw, bool elliptic)> arc;
    std::function<void(std::size_t index)> angle;  // a direction in degrees
  };

  Walker(const Groups& groups, const Visitor& visitor) : groups_(groups), visit_(visitor) {}

  HatchData read() {
    HatchData data;
    std::size_t paths = count(91);
    for (std::size_t p = 0; p < paths && ok_; ++p) {
      std::vector<AcGePoint2d> loop = path();
      if (!ok_) break;
      if (loop.size() >= 3) data.loops.push_back(std::move(loop));
    }
    if (!ok_) return data;
    skipTo({75, 76, 52, 41, 77, 78, 47, 98, 450});
    while (ok_ && i_ < groups_.size()) {
      int code = groups_[i_].code;
      if (code == 52) {
        note(visit_.angle, 52);
        ++i_;
      } else if (code == 41) {
        note(visit_.length, 41);
        ++i_;
      } else if (code == 78) {
        std::size_t lines = count(78);
        for (std::size_t l = 0; l < lines && ok_; ++l) data.patternLines.push_back(patternLine());
      } else if (code == 98) {
        std::size_t seeds = count(98);
        for (std::size_t s = 0; s < seeds && ok_; ++s) point(10);
      } else if (code == 450) {
        data.gradient = number(450) != 0;
      } else if (code == 421 && data.gradient && !data.gradientColor) {
        data.gradientColor = static_cast<int>(number(421));
      } else {
        ++i_;
      }
    }
    return data;
  }

 private:
  bool at(int code) const { return i_ < groups_.size() && groups_[i_].code == code; }

  double number(int code) {
    if (!at(code)) {
      ok_ = false;
      return 0.0;
    }
    double value = parseDouble(groups_[i_].value).value_or(0.0);
    ++i_;
    return value;
  }

  double optionalNumber(int code, double fallback) { return at(code) ? number(code) : fallback; }

  // A count that bounds what follows: never more than the groups left could hold.
  std::size_t count(int code) {
    double value = number(code);
    if (!ok_ || value < 0 || value > static_cast<double>(groups_.size())) {
      ok_ = false;
      return 0;
    }
    return static_cast<std::size_t>(value);
  }

  // Hands the visitor where the next group stands, when it is the one expected.
  void note(const std::function<void(std::size_t)>& visitor, int code) const {
    if (visitor && ok_ && at(code)) visitor(i_);
  }

  // Two groups, x then y right after it: a point (10 and 20) or a pair (43 and 44).
  AcGePoint2d pair(int xCode, int yCode, bool asVector) {
    const auto& visitor = asVector ? visit_.vector : visit_.point;
    if (visitor && ok_ && at(xCode) && i_ + 1 < groups_.size() && groups_[i_ + 1].code == yCode) visitor(i_);
    double x = number(xCode);
    double y = number(yCode);
    return {x, y};
  }

  AcGePoint2d point(int code, bool asVector = false) {
    AcGePoint2d p = pair(code, code + 10, asVector);
    if (at(code + 20)) ++i_;
    return p;
  }

  void skipTo(std::initializer_list<int> codes) {
    while (i_ < groups_.size()) {
      for (int code : codes)
        if (groups_[i_].code == code) return;
      ++i_;
    }
  }

  void sourceObjects() {
    if (!at(97)) return;
    std::size_t sources = count(97);
    for (std::size_t s = 0; s < sources && at(330); ++s) ++i_;
  }

  std::vector<AcGePoint2d> path() {
    std::vector<AcGePoint2d> loop;
    int flags = static_cast<int>(number(92));
    if (!ok_) return loop;
    if ((flags & kPolylinePath) != 0) {
      bool bulges = optionalNumber(72, 0) != 0;
      optionalNumber(73, 1);
      std::size_t vertices = count(93);
      std::vector<std::pair<AcGePoint2d, double>> points;
      for (std::size_t v = 0; v < vertices && ok_; ++v) {
        AcGePoint2d p = point(10);
        double bulge = 0;
        if (bulges && at(42)) {
          note(visit_.bulge, 42);
          bulge = number(42);
        }
        points.emplace_back(p, bulge);
      }
      for (std::size_t v = 0; v < points.size(); ++v) {
        const auto& [from, bulge] = points[v];
        const AcGePoint2d& to = points[(v + 1) % points.size()].first;
        bulgeSegment(loop, from, to, bulge);
      }
    } else {
      std::size_t edges = count(93);
      for (std::size_t e = 0; e < edges && ok_; ++e) edge(loop);
    }
    sourceObjects();
    return loop;
  }

  static void bulgeSegment(std::vector<AcGePoint2d>& loop, const AcGePoint2d& a, const AcGePoint2d& b, double bulge) {
    loop.push_back(a);
    if (std::fabs(bulge) < 1e-12 || a.distanceTo(b) < 1e-12) return;
    AcGeVector2d chord = b - a;
    AcGePoint2d center = a + chord / 2 + AcGeVector2d(-chord.y, chord.x) * ((1 - bulge * bulge) / (4 * bulge));
    double sweep = 4 * std::atan(bulge);
    AcGeVector2d radius = a - center;
    for (int i = 1; i < kArcPoints; ++i) {
      AcGeVector2d r = radius;
      loop.push_back(center + r.rotateBy(sweep * i / kArcPoints));
    }
  }

  // Points along an arc of a circle or ellipse from start to end (file angles: a clockwise
  // arc keeps them as 360 less the angle, running from start to end clockwise). An ellipse's
  // angles are seen from its centre, from the major axis; they become its parameters here.
  static void arcPoints(std::vector<AcGePoint2d>& loop, const AcGePoint2d& center, const AcGeVector2d& major,
                        double ratio, double start, double end, bool ccw) {
    auto parameter = [ratio](double degrees) {
      double a = degrees / kDegrees;
      return std::atan2(std::sin(a) / ratio, std::cos(a)) * kDegrees;
    };
    double from = parameter(ccw ? start : -start);
    double to = parameter(ccw ? end : -end);
    AcGeVector2d minor = AcGeVector2d(-major.y, major.x) * ratio;
    double sweep = ccw ? normalizedDegrees(to - from) : -normalizedDegrees(from - to);
    if (std::fabs(sweep) < 1e-9) sweep = ccw ? 360.0 : -360.0;
    for (int i = 0; i <= kArcPoints; ++i) {
      double t = (from + sweep * i / kArcPoints) / kDegrees;
      loop.push_back(center + major * std::cos(t) + minor * std::sin(t));
    }
  }

  void edge(std::vector<AcGePoint2d>& loop) {
    int type = static_cast<int>(number(72));
    if (!ok_) return;
    if (type == kLine) {
      // Both ends: the next edge need not start where this one ends.
      loop.push_back(point(10));
      loop.push_back(point(11));
    } else if (type == kCircularArc || type == kEllipticArc) {
      AcGePoint2d center = point(10);
      AcGeVector2d major(1, 0);
      double ratio = 1.0;
      if (type == kEllipticArc) {
        AcGePoint2d end = point(11, true);
        major = end.asVector();
        ratio = number(40);
      } else {
        note(visit_.length, 40);
        major *= number(40);
      }
      std::size_t startAt = i_;
      bool angles = at(50) && startAt + 1 < groups_.size() && groups_[startAt + 1].code == 51;
      double start = number(50);
      double end = number(51);
      std::size_t ccwAt = at(73) ? i_ : groups_.size();
      bool ccw = optionalNumber(73, 1) != 0;
      if (visit_.arc && angles) visit_.arc(startAt, startAt + 1, ccwAt, type == kEllipticArc);
      if (std::fabs(ratio) < 1e-12) ratio = 1.0;
      arcPoints(loop, center, major, ratio, start, end, ccw);
    } else if (type == kSpline) {
      splineEdge(loop);
    } else {
      ok_ = false;
    }
  }

  void splineEdge(std::vector<AcGePoint2d>& loop) {
    int degree = static_cast<int>(number(94));
    bool rational = number(73) != 0;
    number(74);
    std::size_t knotCount = count(95);
    std::size_t controlCount = count(96);
    std::vector<double> knots, weights;
    std::vector<AcGePoint3d> controls, fit;
    for (std::size_t k = 0; k < knotCount && ok_; ++k) knots.push_back(number(40));
    for (std::size_t c = 0; c < controlCount && ok_; ++c) {
      AcGePoint2d p = point(10);
      controls.emplace_back(p.x, p.y, 0.0);
      if (rational && at(42)) weights.push_back(number(42));
    }
    if (at(97)) {
      std::size_t fitCount = count(97);
      for (std::size_t f = 0; f < fitCount && ok_; ++f) {
        AcGePoint2d p = point(11);
        fit.emplace_back(p.x, p.y, 0.0);
      }
      if (at(12)) point(12, true);
      if (at(13)) point(13, true);
    }
    std::vector<AcGePoint3d> points = nurbsPoints(degree, knots, controls, weights, kSplinePointsPerSpan);
    if (points.empty()) points = fitCurvePoints(fit, AcGeVector3d(), AcGeVector3d(), kSplinePointsPerSpan);
    for (const AcGePoint3d& p : points) loop.emplace_back(p.x, p.y);
  }

  PatternLine patternLine() {
    PatternLine line;
    note(visit_.angle, 53);
    line.angle = number(53) / kDegrees;
    line.base = pair(43, 44, false);
    line.offset = pair(45, 46, true).asVector();
    std::size_t dashes = count(79);
    for (std::size_t d = 0; d < dashes && ok_; ++d) {
      note(visit_.length, 49);
      line.dashes.push_back(number(49));
    }
    return line;
  }

  const Groups& groups_;
  const Visitor& visit_;
  std::size_t i_ = 0;
  bool ok_ = true;
};

}  // namespace

HatchData readHatchData(const Groups& groups) { return Walker(groups, {}).read(); }

void transformHatchData(Groups& groups, const PlaneMap& map) {
  const Groups original = groups;
  auto value = [&](std::size_t i) { return parseDouble(original[i].value).value_or(0.0); };
  auto set = [&](std::size_t i, double v) { groups[i].value = formatDouble(v); };
  bool mirrored = map.det() < 0;
  auto turned = [&](double degrees) {
    AcGeVector2d d = map.linear(direction(degrees / kDegrees));
    return normalizedDegrees(std::atan2(d.y, d.x) * kDegrees);
  };
  Walker::Visitor visitor;
  visitor.point = [&](std::size_t x) {
    AcGePoint2d p = map.point({value(x), value(x + 1)});
    set(x, p.x);
    set(x + 1, p.y);
  };
  visitor.vector = [&](std::size_t x) {
    AcGeVector2d v = map.linear({value(x), value(x + 1)});
    set(x, v.x);
    set(x + 1, v.y);
  };
  visitor.length = [&](std::size_t i) { set(i, value(i) * map.scale()); };
  visitor.bulge = [&](std::size_t i) {
    if (mirrored) set(i, -value(i));
  };
  visitor.angle = [&](std::size_t i) { set(i, turned(value(i))); };
  // An arc's ends go where the map takes their directions; a mirror turns the arc the other
  // way. A clockwise arc keeps 360 less each angle. An elliptic arc's angles are measured from
  // its major axis, which moves with it, so only a mirror changes them.
  visitor.arc = [&](std::size_t start, std::size_t end, std::size_t ccwAt, bool elliptic) {
    bool ccw = ccwAt >= original.size() || value(ccwAt) != 0;
    bool nowCcw = mirrored ? !ccw : ccw;
    for (std::size_t i : {start, end}) {
      double actual = ccw ? value(i) : -value(i);
      double moved = elliptic ? (mirrored ? -actual : actual) : turned(actual);
      set(i, normalizedDegrees(nowCcw ? moved : -moved));
    }
    if (ccwAt < original.size()) groups[ccwAt].value = formatInt(nowCcw ? 1 : 0);
  };
  Walker(original, visitor).read();
}

}  // namespace hostcad::db
