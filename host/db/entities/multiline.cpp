#include "db/entities/multiline.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "cad/db_proxy.h"
#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "db/proxy_data.h"

namespace {

using Vertex = AcDbMline::Vertex;

// What drawing takes from the style.
struct Style {
  int flags = 0;
  Adesk::UInt16 fillColor = 256;
  std::vector<Adesk::UInt16> colors;  // per line
};

enum StyleFlag { kFill = 1, kMiters = 2, kStartSquare = 16, kStartRound = 64, kEndSquare = 256, kEndRound = 1024 };

// The style as the file gave it: its flags and fill colour, then a colour (62) after each
// line's offset (49).
Style styleOf(AcDbObjectId id) {
  Style style;
  auto* object = hostcad::db::peekLive<AcDbObject>(id);
  const hostcad::db::ProxyData* proxy = object != nullptr ? hostcad::db::ObjectAccess::proxyData(*object) : nullptr;
  if (proxy == nullptr || proxy->format != hostcad::db::ProxyData::Format::Dxf) return style;
  bool inLines = false;
  for (const hostcad::db::Group& group : proxy->groups) {
    auto number = hostcad::db::parseInt(hostcad::db::trimBlanks(group.value));
    if (!number) continue;
    if (group.code == 70 && !inLines) style.flags = static_cast<int>(*number);
    if (group.code == 71) inLines = true;
    auto color = static_cast<Adesk::UInt16>(std::clamp<std::int64_t>(*number, 0, 257));
    if (group.code == 62 && !inLines) style.fillColor = color;
    if (group.code == 62 && inLines) style.colors.push_back(color);
  }
  return style;
}

void drawInColor(AcGiWorldDraw* mode, Adesk::UInt16 color, const auto& draw) {
  AcGiSubEntityTraits& traits = mode->subEntityTraits();
  AcCmColor before = traits.trueColor();
  traits.setColor(color);
  draw();
  traits.setTrueColor(before);
}

// The segment's direction at a vertex, as a unit vector.
AcGeVector3d along(const Vertex& vertex) {
  return vertex.direction.length() > 1e-12 ? vertex.direction.normal() : AcGeVector3d::kXAxis;
}

// The half circle from a to b that bulges towards away (a unit vector), as points from a to b.
std::vector<AcGePoint3d> halfCircle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGeVector3d& away) {
  constexpr int kPieces = 16;
  AcGePoint3d center = a + (b - a) / 2;
  double radius = a.distanceTo(b) / 2;
  if (radius <= 1e-12) return {a, b};
  AcGeVector3d out = (a - center) / radius;
  std::vector<AcGePoint3d> points;
  for (int k = 0; k <= kPieces; ++k) {
    double t = 3.141592653589793 * k / kPieces;
    points.push_back(center + out * (radius * std::cos(t)) + away * (radius * std::sin(t)));
  }
  return points;
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbMline, AcDbEntity, ACRX_T("MLINE"))

AcDbMline::AcDbMline() = default;
AcDbMline::~AcDbMline() = default;

bool AcDbMline::linePoint(std::size_t vertex, std::size_t line, AcGePoint3d& point) const {
  if (vertex >= vertices_.size() || line >= vertices_[vertex].lines.size() || vertices_[vertex].lines[line].empty())
    return false;
  const Vertex& v = vertices_[vertex];
  point = v.point + v.miter * v.lines[line][0];
  return true;
}

Adesk::Boolean AcDbMline::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  if (vertices_.empty()) return Adesk::kTrue;
  Style style = styleOf(style_);
  std::size_t lines = vertices_.front().lines.size();
  // The outer lines: those furthest along the miter each way at the first vertex.
  std::size_t top = 0, bottom = 0;
  for (std::size_t i = 0; i < lines; ++i) {
    if (vertices_.front().lines[i].empty()) continue;
    if (vertices_.front().lines[i][0] > vertices_.front().lines[top][0]) top = i;
    if (vertices_.front().lines[i][0] < vertices_.front().lines[bottom][0]) bottom = i;
  }
  auto colorOf = [&](std::size_t line) { return line < style.colors.size() ? style.colors[line] : Adesk::UInt16{256}; };
  std::size_t count = vertices_.size();
  bool startRound = !isClosed() && (style.flags & kStartRound) != 0;
  bool endRound = !isClosed() && (style.flags & kEndRound) != 0;
  AcGiGeometry& geometry = mode->geometry();
  auto draw = [&](const std::vector<AcGePoint3d>& points, Adesk::UInt16 color) {
    if (points.size() > 1)
      drawInColor(mode, color, [&] { geometry.polyline(static_cast<Adesk::UInt32>(points.size()), points.data()); });
  };
  // A cap runs from the top line to the bottom one: its first half in the top line's colour.
  auto cap = [&](std::vector<AcGePoint3d> points) {
    std::size_t half = points.size() / 2;
    draw(std::vector<AcGePoint3d>(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(half) + 1),
         colorOf(top));
    draw(std::vector<AcGePoint3d>(points.begin() + static_cast<std::ptrdiff_t>(half), points.end()), colorOf(bottom));
  };
  auto ends = [&](std::size_t vertex, AcGePoint3d& a, AcGePoint3d& b) {
    return linePoint(vertex, top, a) && linePoint(vertex, bottom, b);
  };
  auto roundEnd = [&](std::size_t vertex, double away) {
    AcGePoint3d a, b;
    if (!ends(vertex, a, b)) return std::vector<AcGePoint3d>{};
    return halfCircle(a, b, along(vertices_[vertex]) * away);
  };

  if ((style.flags & kFill) != 0) {
    std::vector<AcGePoint3d> band;
    AcGePoint3d p;
    for (std::size_t v = 0; v < count; ++v)
      if (linePoint(v, bottom, p)) band.push_back(p);
    if (endRound) {
      std::vector<AcGePoint3d> round = roundEnd(count - 1, 1.0);
      band.insert(band.end(), round.rbegin(), round.rend());
    }
    for (std::size_t v = count; v-- > 0;)
      if (linePoint(v, top, p)) band.push_back(p);
    if (startRound) {
      std::vector<AcGePoint3d> round = roundEnd(0, -1.0);
      band.insert(band.end(), round.begin(), round.end());
    }
    AcGiSubEntityTraits& traits = mode->subEntityTraits();
    AcGiFillType fill = traits.fillType();
    traits.setFillType(kAcGiFillAlways);
    drawInColor(mode, style.fillColor, [&] { geometry.polygon(static_cast<Adesk::UInt32>(band.size()), band.data()); });
    traits.setFillType(fill);
  }
  for (std::size_t line = 0; line < lines; ++line) {
    std::vector<AcGePoint3d> path;
    AcGePoint3d p;
    for (std::size_t v = 0; v < count; ++v)
      if (linePoint(v, line, p)) path.push_back(p);
    if (isClosed() && !path.empty()) path.push_back(path.front());
    draw(path, colorOf(line));
  }
  auto across = [&](std::size_t vertex) {
    AcGePoint3d a, b;
    if (ends(vertex, a, b)) cap({a, a + (b - a) / 2, b});
  };
  if ((style.flags & kMiters) != 0)
    for (std::size_t v = isClosed() ? 0 : 1; v + (isClosed() ? 0 : 1) < count; ++v) across(v);
  if (isClosed()) return Adesk::kTrue;
  if ((style.flags & kStartSquare) != 0) across(0);
  if ((style.flags & kEndSquare) != 0) across(count - 1);
  if (startRound) cap(roundEnd(0, -1.0));
  if (endRound) cap(roundEnd(count - 1, 1.0));
  return Adesk::kTrue;
}

void AcDbMline::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  style \"%s\"\n  scale %g\n  justification %d\n  %d vertices, %d lines%s", data_.styleName.c_str(),
             data_.scale, static_cast<int>(data_.justification), static_cast<int>(vertices_.size()),
             static_cast<int>(vertices_.empty() ? 0 : vertices_.front().lines.size()), isClosed() ? u", closed" : u"");
  for (const Vertex& v : vertices_) acutPrintf(u"\n  vertex, X=%g  Y=%g  Z=%g", v.point.x, v.point.y, v.point.z);
}

Acad::ErrorStatus AcDbMline::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  AcGePoint3d p;
  for (std::size_t v = 0; v < vertices_.size(); ++v) {
    extents.addPoint(vertices_[v].point);
    for (std::size_t line = 0; line < vertices_[v].lines.size(); ++line)
      if (linePoint(v, line, p)) extents.addPoint(p);
  }
  return vertices_.empty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbMline::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                            const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                            AcDbIntArray&) const {
  assertReadEnabled();
  AcGePoint3d p, q;
  for (std::size_t v = 0; v < vertices_.size(); ++v) {
    std::size_t next = v + 1 < vertices_.size() ? v + 1 : 0;
    bool segment = v + 1 < vertices_.size() || (isClosed() && vertices_.size() > 2);
    for (std::size_t line = 0; line < vertices_[v].lines.size(); ++line) {
      if (!linePoint(v, line, p)) continue;
      if (mode == AcDb::kOsModeEnd) snapPoints.append(p);
      if (mode == AcDb::kOsModeMid && segment && linePoint(next, line, q)) snapPoints.append(p + (q - p) / 2);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  for (const Vertex& v : vertices_) gripPoints.append(v.point);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) continue;
    vertices_[static_cast<std::size_t>(index)].point += offset;
    if (index == 0) data_.start = vertices_.front().point;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  double scale = xform.scale();
  data_.start.transformBy(xform);
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  data_.scale *= scale;
  // The offsets and breaks are lengths along unit vectors, which the transform only turns.
  for (Vertex& v : vertices_) {
    v.point.transformBy(xform);
    v.direction = v.direction.transformBy(xform) / scale;
    v.miter = v.miter.transformBy(xform) / scale;
    for (auto* lists : {&v.lines, &v.fills})
      for (auto& values : *lists)
        for (double& value : values) value *= scale;
  }
  return Acad::eOk;
}
