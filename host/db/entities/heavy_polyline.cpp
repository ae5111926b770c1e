#include "db/entities/heavy_polyline.h"

#include <cmath>

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/follower_records.h"
#include "db/entities/plane.h"
#include "db/field_table.h"
#include "db/object_access.h"
#include "db/raw_group_filer.h"

namespace {

using Data = AcDbHeavyPolyline::Data;
using Vertex = AcDbHeavyPolyline::Vertex;
using hostcad::db::Field;
using hostcad::db::Groups;
using hostcad::db::RecordSpan;
using hostcad::db::Write;

const std::u16string kSubclasses[] = {u"AcDb2dPolyline", u"AcDb3dPolyline", u"AcDbPolygonMesh", u"AcDbPolyFaceMesh"};

const Field<Data> kFields[] = {
    {66, &Data::verticesFollow},
    {10, &Data::elevation},
    {39, &Data::thickness, Write::UnlessDefault},
    {70, &Data::flags, Write::UnlessDefault},
    {40, &Data::startWidth, Write::UnlessDefault},
    {41, &Data::endWidth, Write::UnlessDefault},
    {71, &Data::meshM, Write::UnlessDefault},
    {72, &Data::meshN, Write::UnlessDefault},
    {73, &Data::smoothM, Write::UnlessDefault},
    {74, &Data::smoothN, Write::UnlessDefault},
    {75, &Data::curveType, Write::UnlessDefault},
    {210, &Data::normal, Write::UnlessDefault},
};

constexpr int kFrameVertex = 16;
constexpr int kPolyfacePosition = 64;
constexpr int kFaceRecord = 128;
constexpr int kArcPoints = 24;

// The points of a segment of a 2D polyline in its plane, from a to b bulging as the bulge says
// (the tangent of a quarter of the included angle; positive turns counter-clockwise).
std::vector<AcGePoint3d> segmentPoints(const AcGePoint3d& a, const AcGePoint3d& b, double bulge) {
  if (std::fabs(bulge) < 1e-12 || a.distanceTo(b) < 1e-12) return {a, b};
  AcGeVector3d chord = b - a;
  AcGeVector3d left(-chord.y, chord.x, 0.0);
  // The centre lies left of the chord for a counter-clockwise arc, at this signed distance.
  double offset = (1 - bulge * bulge) / (4 * bulge);
  AcGePoint3d center = a + chord / 2 + left * offset;
  double sweep = 4 * std::atan(bulge);
  std::vector<AcGePoint3d> points;
  for (int i = 0; i <= kArcPoints; ++i) {
    AcGeVector3d radius = a - center;
    radius.rotateBy(sweep * i / kArcPoints, AcGeVector3d::kZAxis);
    points.push_back(center + radius);
  }
  points.back() = b;
  return points;
}

// The band a wide segment covers: its points offset to both sides by half the width, which
// runs evenly from the start width to the end width.
std::vector<AcGePoint3d> band(const std::vector<AcGePoint3d>& path, double startWidth, double endWidth) {
  std::vector<AcGePoint3d> left, right;
  for (std::size_t i = 0; i < path.size(); ++i) {
    AcGeVector3d along = path[std::min(i + 1, path.size() - 1)] - path[i == 0 ? 0 : i - 1];
    if (along.length() < 1e-12) continue;
    AcGeVector3d side = AcGeVector3d(-along.y, along.x, 0.0).normal();
    double half = (startWidth + (endWidth - startWidth) * static_cast<double>(i) / (path.size() - 1)) / 2;
    left.push_back(path[i] + side * half);
    right.push_back(path[i] - side * half);
  }
  left.insert(left.end(), right.rbegin(), right.rend());
  return left;
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbHeavyPolyline, AcDbEntity, ACRX_T("POLYLINE"))

AcDbHeavyPolyline::AcDbHeavyPolyline() : subclass_(kSubclasses[0]) {}
AcDbHeavyPolyline::~AcDbHeavyPolyline() = default;

std::vector<Vertex> AcDbHeavyPolyline::vertices() const {
  assertReadEnabled();
  std::vector<Vertex> out;
  const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(*this);
  const Groups* kept = extras != nullptr ? extras->findUnmodeled(subclass_) : nullptr;
  if (kept == nullptr) return out;
  for (const RecordSpan& record : hostcad::db::recordsOfType(*kept, "VERTEX")) {
    Vertex v;
    v.point = hostcad::db::groupPoint(*kept, record, 10);
    v.startWidth = hostcad::db::groupNumber(*kept, record, 40, data_.startWidth);
    v.endWidth = hostcad::db::groupNumber(*kept, record, 41, data_.endWidth);
    v.bulge = hostcad::db::groupNumber(*kept, record, 42, 0.0);
    v.flags = static_cast<int>(hostcad::db::groupNumber(*kept, record, 70, 0.0));
    for (int i = 0; i < 4; ++i)
      v.faceIndices[i] = static_cast<int>(hostcad::db::groupNumber(*kept, record, 71 + i, 0.0));
    out.push_back(v);
  }
  return out;
}

AcGePoint3d AcDbHeavyPolyline::toWorld(const Vertex& vertex) const {
  if (!is2d()) return vertex.point;
  return hostcad::db::planeToWorld(data_.normal, {vertex.point.x, vertex.point.y, data_.elevation.z});
}

std::vector<AcGePoint3d> AcDbHeavyPolyline::shownPoints() const {
  std::vector<AcGePoint3d> points;
  for (const Vertex& v : vertices()) {
    bool face = (data_.flags & kPolyfaceMesh) != 0 && (v.flags & kPolyfacePosition) == 0;
    if ((v.flags & kFrameVertex) == 0 && !face) points.push_back(toWorld(v));
  }
  return points;
}

std::vector<std::vector<AcGePoint3d>> AcDbHeavyPolyline::outlines() const {
  std::vector<std::vector<AcGePoint3d>> lines;
  std::vector<Vertex> all = vertices();
  bool closed = (data_.flags & kClosed) != 0;
  if ((data_.flags & kPolyfaceMesh) != 0) {
    std::vector<AcGePoint3d> positions;
    for (const Vertex& v : all)
      if ((v.flags & kPolyfacePosition) != 0) positions.push_back(v.point);
    // Each face names up to four positions from 1; a negative index hides the edge it starts.
    for (const Vertex& v : all) {
      if ((v.flags & (kFaceRecord | kPolyfacePosition)) != kFaceRecord) continue;
      int count = v.faceIndices[3] != 0 ? 4 : 3;
      for (int i = 0; i < count; ++i) {
        int from = v.faceIndices[i], to = std::abs(v.faceIndices[(i + 1) % count]);
        if (from <= 0 || to == 0 || static_cast<std::size_t>(from) > positions.size() ||
            static_cast<std::size_t>(to) > positions.size())
          continue;
        lines.push_back({positions[static_cast<std::size_t>(from - 1)], positions[static_cast<std::size_t>(to - 1)]});
      }
    }
    return lines;
  }
  std::vector<AcGePoint3d> points = shownPoints();
  if ((data_.flags & kPolygonMesh) != 0) {
    std::size_t m = static_cast<std::size_t>(std::max<int>(0, data_.meshM));
    std::size_t n = static_cast<std::size_t>(std::max<int>(0, data_.meshN));
    if (m == 0 || n == 0 || points.size() < m * n) return lines;
    auto at = [&](std::size_t i, std::size_t j) { return points[i * n + j]; };
    for (std::size_t i = 0; i < m; ++i) {
      std::vector<AcGePoint3d> row;
      for (std::size_t j = 0; j < n; ++j) row.push_back(at(i, j));
      if ((data_.flags & kClosedInN) != 0) row.push_back(at(i, 0));
      lines.push_back(row);
    }
    for (std::size_t j = 0; j < n; ++j) {
      std::vector<AcGePoint3d> column;
      for (std::size_t i = 0; i < m; ++i) column.push_back(at(i, j));
      if (closed) column.push_back(at(0, j));
      lines.push_back(column);
    }
    return lines;
  }
  if (points.empty()) return lines;
  if (!is2d()) {
    if (closed && points.size() > 2) points.push_back(points.front());
    lines.push_back(points);
    return lines;
  }
  std::vector<Vertex> shown;
  for (const Vertex& v : all)
    if ((v.flags & kFrameVertex) == 0) shown.push_back(v);
  std::vector<AcGePoint3d> line;
  std::size_t segments = closed ? shown.size() : shown.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const Vertex& a = shown[i];
    const Vertex& b = shown[(i + 1) % shown.size()];
    auto path =
        segmentPoints({a.point.x, a.point.y, data_.elevation.z}, {b.point.x, b.point.y, data_.elevation.z}, a.bulge);
    for (std::size_t k = line.empty() ? 0 : 1; k < path.size(); ++k)
      line.push_back(hostcad::db::planeToWorld(data_.normal, path[k]));
  }
  if (shown.size() == 1) line.push_back(toWorld(shown.front()));
  lines.push_back(line);
  return lines;
}

Adesk::Boolean AcDbHeavyPolyline::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  std::vector<Vertex> all = vertices();
  bool wide = false;
  for (const Vertex& v : all) wide = wide || v.startWidth > 0 || v.endWidth > 0;
  if (!is2d() || !wide) {
    for (const auto& line : outlines())
      if (line.size() >= 2) mode->geometry().polyline(static_cast<Adesk::UInt32>(line.size()), line.data());
    return Adesk::kTrue;
  }
  // A wide 2D polyline is drawn as the filled bands of its segments.
  std::vector<Vertex> shown;
  for (const Vertex& v : all)
    if ((v.flags & kFrameVertex) == 0) shown.push_back(v);
  bool closed = (data_.flags & kClosed) != 0;
  std::size_t segments = closed ? shown.size() : shown.size() - 1;
  AcGiSubEntityTraits& traits = mode->subEntityTraits();
  AcGiFillType fill = traits.fillType();
  for (std::size_t i = 0; i < segments; ++i) {
    const Vertex& a = shown[i];
    const Vertex& b = shown[(i + 1) % shown.size()];
    auto path =
        segmentPoints({a.point.x, a.point.y, data_.elevation.z}, {b.point.x, b.point.y, data_.elevation.z}, a.bulge);
    std::vector<AcGePoint3d> outline = a.startWidth > 0 || a.endWidth > 0 ? band(path, a.startWidth, a.endWidth) : path;
    for (AcGePoint3d& p : outline) p = hostcad::db::planeToWorld(data_.normal, p);
    if (outline.size() > 2) {
      traits.setFillType(kAcGiFillAlways);
      mode->geometry().polygon(static_cast<Adesk::UInt32>(outline.size()), outline.data());
      traits.setFillType(fill);
    } else if (outline.size() == 2) {
      mode->geometry().polyline(2, outline.data());
    }
  }
  return Adesk::kTrue;
}

void AcDbHeavyPolyline::list() const {
  AcDbEntity::list();
  const char16_t* kind = (data_.flags & kPolyfaceMesh) != 0  ? u"Polyface mesh"
                         : (data_.flags & kPolygonMesh) != 0 ? u"Polygon mesh"
                         : (data_.flags & k3dPolyline) != 0  ? u"3D polyline"
                                                             : u"2D polyline";
  acutPrintf(u"\n  %s, %s", kind, (data_.flags & kClosed) != 0 ? u"closed" : u"open");
  if ((data_.flags & kPolygonMesh) != 0) acutPrintf(u"\n  M: %d  N: %d", data_.meshM, data_.meshN);
  for (const AcGePoint3d& p : shownPoints()) acutPrintf(u"\n  at point, X=%g  Y=%g  Z=%g", p.x, p.y, p.z);
}

Acad::ErrorStatus AcDbHeavyPolyline::getGeomExtents(AcDbExtents& extents) const {
  extents.reset();
  for (const auto& line : outlines())
    for (const AcGePoint3d& p : line) extents.addPoint(p);
  if (!is2d() || extents.isEmpty()) return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
  // A wide polyline reaches half its widest width beyond its line.
  double widest = 0;
  for (const Vertex& v : vertices()) widest = std::max({widest, v.startWidth, v.endWidth});
  extents.expandBy(AcGeVector3d(widest / 2, widest / 2, 0));
  extents.expandBy(AcGeVector3d(-widest / 2, -widest / 2, 0));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHeavyPolyline::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                                    const AcGePoint3d&, const AcGeMatrix3d&,
                                                    AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
  switch (mode) {
    case AcDb::kOsModeEnd:
      for (const AcGePoint3d& p : shownPoints()) snapPoints.append(p);
      break;
    case AcDb::kOsModeMid:
      // The middle of each segment, on its arc where it bulges.
      if (is2d()) {
        std::vector<Vertex> shown;
        for (const Vertex& v : vertices())
          if ((v.flags & kFrameVertex) == 0) shown.push_back(v);
        std::size_t segments = shown.empty() ? 0 : (data_.flags & kClosed) != 0 ? shown.size() : shown.size() - 1;
        for (std::size_t i = 0; i < segments; ++i) {
          const Vertex& a = shown[i];
          const Vertex& b = shown[(i + 1) % shown.size()];
          auto path = segmentPoints(a.point, b.point, a.bulge);
          AcGePoint3d middle = path.size() == 2 ? a.point + (b.point - a.point) / 2 : path[path.size() / 2];
          snapPoints.append(hostcad::db::planeToWorld(data_.normal, {middle.x, middle.y, data_.elevation.z}));
        }
      } else {
        for (const auto& line : outlines())
          for (std::size_t i = 1; i < line.size(); ++i) snapPoints.append(line[i - 1] + (line[i] - line[i - 1]) / 2);
      }
      break;
    case AcDb::kOsModeNear: {
      double best = -1;
      AcGePoint3d nearest;
      for (const auto& line : outlines()) {
        for (std::size_t i = 1; i < line.size(); ++i) {
          AcGePoint3d p = hostcad::db::nearestOnSegment(line[i - 1], line[i], pickPoint);
          if (best < 0 || p.distanceTo(pickPoint) < best) best = p.distanceTo(pickPoint), nearest = p;
        }
      }
      if (best >= 0) snapPoints.append(nearest);
      break;
    }
    default:
      break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHeavyPolyline::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  for (const AcGePoint3d& p : shownPoints()) gripPoints.append(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHeavyPolyline::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  Groups& kept = hostcad::db::ObjectAccess::extras(*this).unmodeledOf(subclass_);
  std::vector<RecordSpan> shown;
  for (const RecordSpan& record : hostcad::db::recordsOfType(kept, "VERTEX")) {
    int flags = static_cast<int>(hostcad::db::groupNumber(kept, record, 70, 0.0));
    bool face = (data_.flags & kPolyfaceMesh) != 0 && (flags & kPolyfacePosition) == 0;
    if ((flags & kFrameVertex) == 0 && !face) shown.push_back(record);
  }
  AcGeVector3d inPlane = offset;
  if (is2d()) inPlane.transformBy(AcGeMatrix3d::worldToPlane(data_.normal));
  for (int index : indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= shown.size()) continue;
    const RecordSpan& record = shown[static_cast<std::size_t>(index)];
    AcGePoint3d p = hostcad::db::groupPoint(kept, record, 10);
    p += is2d() ? AcGeVector3d(inPlane.x, inPlane.y, 0) : inPlane;
    hostcad::db::setGroupPoint(kept, record, 10, p);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHeavyPolyline::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  double scale = xform.scale();
  bool mirrored = xform.det() < 0;
  AcGeVector3d normal = hostcad::db::transformedNormal(data_.normal, xform);
  AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
  Groups& kept = hostcad::db::ObjectAccess::extras(*this).unmodeledOf(subclass_);
  bool first = true;
  double elevation = data_.elevation.z;
  for (const RecordSpan& record : hostcad::db::recordsOfType(kept, "VERTEX")) {
    int flags = static_cast<int>(hostcad::db::groupNumber(kept, record, 70, 0.0));
    // A face record of a polyface mesh only names positions; its point means nothing.
    if ((data_.flags & kPolyfaceMesh) != 0 && (flags & kPolyfacePosition) == 0) continue;
    AcGePoint3d p = hostcad::db::groupPoint(kept, record, 10);
    if (is2d()) {
      p = hostcad::db::planeToWorld(data_.normal, {p.x, p.y, data_.elevation.z});
      p.transformBy(xform);
      p = toPlane * p;
      if (first) elevation = p.z;
      first = false;
      hostcad::db::setGroupNumber(kept, record, 10, p.x);
      hostcad::db::setGroupNumber(kept, record, 20, p.y);
      hostcad::db::setGroupNumber(kept, record, 40, hostcad::db::groupNumber(kept, record, 40, 0.0) * scale);
      hostcad::db::setGroupNumber(kept, record, 41, hostcad::db::groupNumber(kept, record, 41, 0.0) * scale);
      if (mirrored) hostcad::db::setGroupNumber(kept, record, 42, -hostcad::db::groupNumber(kept, record, 42, 0.0));
    } else {
      hostcad::db::setGroupPoint(kept, record, 10, p.transformBy(xform));
    }
  }
  if (is2d()) {
    data_.elevation.z = elevation;
    data_.normal = normal;
    data_.startWidth *= scale;
    data_.endWidth *= scale;
  }
  data_.thickness *= scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHeavyPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  filer->writeString(subclass_.c_str());
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, subclass_);
}

Acad::ErrorStatus AcDbHeavyPolyline::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  std::u16string subclass;
  if (Acad::ErrorStatus status = hostcad::db::readWide(filer, subclass); status != Acad::eOk) return status;
  subclass_ = kSubclasses[0];
  for (const std::u16string& known : kSubclasses)
    if (subclass == known) subclass_ = known;
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  if (Acad::ErrorStatus status = hostcad::db::readKept(filer, *this, subclass_); status != Acad::eOk) return status;
  // A copy's records are records of their own: they need handles of their own.
  if (const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(*this);
      filer->filerType() == AcDb::kCopyFiler && extras != nullptr && extras->findUnmodeled(subclass_) != nullptr)
    hostcad::db::renewRecordHandles(hostcad::db::ObjectAccess::extras(*this).unmodeledOf(subclass_), filer->database());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHeavyPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, subclass_.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  // The records that follow are owned by this entity, whichever it was copied from.
  const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(*this);
  const hostcad::db::Groups* kept = extras != nullptr ? extras->findUnmodeled(subclass_) : nullptr;
  if (kept == nullptr) return filer->filerStatus();
  return hostcad::db::writeGroups(filer, hostcad::db::ownedBy(*kept, objectId().handleValue()));
}

Acad::ErrorStatus AcDbHeavyPolyline::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  for (const std::u16string& known : kSubclasses) {
    if (!filer->atSubclassData(known.c_str())) continue;
    subclass_ = known;
    break;
  }
  Acad::ErrorStatus status =
      hostcad::db::readDxfSection<Data>(filer, *this, subclass_, data_, kFields, isA() == desc());
  data_.normal = data_.normal.length() > 1e-12 ? data_.normal.normal() : AcGeVector3d(0, 0, 1);
  return status;
}
