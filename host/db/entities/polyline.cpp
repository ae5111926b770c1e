#include "cad/db_polyline.h"

#include <cmath>

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/field_table.h"

namespace {

using Data = AcDbPolyline::Data;
using Vertex = AcDbPolyline::Vertex;
using hostcad::db::Field;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbPolyline";

// Before the vertices; the normal follows them.
const Field<Data> kHeadFields[] = {
    {70, &Data::flags},
    {43, &Data::constantWidth, Write::UnlessDefault},
    {38, &Data::elevation, Write::UnlessDefault},
    {39, &Data::thickness, Write::UnlessDefault},
};
// In a table of its own because DXF puts the vertices between head and tail. DWG writes both
// tables first and the vertices last.
const Field<Data> kTailFields[] = {
    {210, &Data::normal, Write::UnlessDefault},
};
// Each vertex: 10 its point, then its widths and bulge when they are not 0.
const Field<Vertex> kVertexFields[] = {
    {10, &Vertex::point},
    {40, &Vertex::startWidth, Write::UnlessDefault},
    {41, &Vertex::endWidth, Write::UnlessDefault},
    {42, &Vertex::bulge, Write::UnlessDefault},
};

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbPolyline, AcDbEntity, ACRX_T("LWPOLYLINE"))

AcDbPolyline::AcDbPolyline() = default;
AcDbPolyline::AcDbPolyline(unsigned int reservedVertices) { vertices_.reserve(reservedVertices); }
AcDbPolyline::~AcDbPolyline() = default;

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge,
                                            double startWidth, double endWidth) {
  // An index equal to the count is allowed and appends: with 3 vertices, 3 adds at the end and 4
  // is refused.
  if (index > vertices_.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  // Negative widths are stored as 0, which getConstantWidth accepts beside whatever constant width
  // is set.
  Vertex vertex{point, startWidth < 0 ? 0.0 : startWidth, endWidth < 0 ? 0.0 : endWidth, bulge};
  vertices_.insert(vertices_.begin() + index, vertex);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  assertWriteEnabled();
  vertices_.erase(vertices_.begin() + index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  // The stored plane coordinates, without elevation or normal; the 3D overload gives the world
  // point.
  point = vertices_[index].point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  const AcGePoint2d& p = vertices_[index].point;
  // The elevation is the third plane coordinate, the height along the normal.
  point = hostcad::db::planeToWorld(data_.normal, AcGePoint3d(p.x, p.y, data_.elevation));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& point) {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  assertWriteEnabled();
  vertices_[index].point = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  bulge = vertices_[index].bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  assertWriteEnabled();
  vertices_[index].bulge = bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  startWidth = vertices_[index].startWidth;
  endWidth = vertices_[index].endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  // Negative widths are refused here, not turned into 0 as in addVertexAt.
  if (!validIndex(index) || startWidth < 0 || endWidth < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  vertices_[index].startWidth = startWidth;
  vertices_[index].endWidth = endWidth;
  return Acad::eOk;
}

void AcDbPolyline::setClosed(bool closed) {
  assertWriteEnabled();
  // Bit 1 is the closed flag and the other bits are kept: closing turns 128 into 129, opening
  // turns it back.
  data_.flags = static_cast<Adesk::Int16>(closed ? data_.flags | 1 : data_.flags & ~1);
}

void AcDbPolyline::setElevation(double elevation) {
  assertWriteEnabled();
  // Shifts the whole polyline along its normal, since the vertices store no height themselves.
  data_.elevation = elevation;
}

Acad::ErrorStatus AcDbPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  data_.thickness = thickness;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal) {
  if (normal.length() <= 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  // The vertices keep their plane coordinates, so a new normal swings the polyline to another
  // place in the world.
  data_.normal = normal.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
  width = data_.constantWidth;
  for (const Vertex& v : vertices_) {
    // With a constant width of 2, a vertex with widths 0 and 0 or 2 and 2 agrees; 1 and 2, or 3
    // and 3, makes the answer eNotApplicable.
    if (v.startWidth != v.endWidth || (v.startWidth != 0 && v.startWidth != width)) return Acad::eNotApplicable;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
  if (width < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.constantWidth = width;
  // A width left on a vertex could contradict the new constant one and make getConstantWidth fail.
  for (Vertex& v : vertices_) v.startWidth = v.endWidth = 0.0;
  return Acad::eOk;
}

namespace {

// The segments as world geometry: straight ones between their vertices, bulged ones as the
// arc through the segment's middle.
template <class Straight, class Bulged>
void forEachSegment(const AcDbPolyline& polyline, Straight straight, Bulged bulged) {
  unsigned int n = polyline.numVerts();
  // Four vertices give 4 segments when closed and 3 when open. The test for 0 keeps the unsigned n
  // - 1 from wrapping round to a huge count.
  unsigned int segments = polyline.isClosed() ? n : (n > 0 ? n - 1 : 0);
  for (unsigned int i = 0; i < segments; ++i) {
    AcGePoint3d a;
    AcGePoint3d b;
    double bulge = 0;
    polyline.getPointAt(i, a);
    // The remainder leads the closing segment back to vertex 0: with n = 4, segment 3 runs from
    // vertex 3 to vertex 0.
    polyline.getPointAt((i + 1) % n, b);
    polyline.getBulgeAt(i, bulge);
    // The bulge belongs to the segment's first vertex. One this close to 0 counts as straight, as
    // three points nearly in line do not define a usable arc.
    if (std::fabs(bulge) < 1e-12) {
      straight(a, b);
      continue;
    }
    // The middle of the arc lies off the chord's middle by half the chord times the bulge.
    AcGePoint2d pa;
    AcGePoint2d pb;
    // The ends are read again in plane coordinates, because the bulge is measured within the
    // plane.
    polyline.getPointAt(i, pa);
    polyline.getPointAt((i + 1) % n, pb);
    AcGeVector2d chord = pb - pa;
    // (chord.y, -chord.x) points to the right of the chord, so a positive bulge runs
    // counterclockwise. From (0, 0) to (2, 0) with bulge 1, the middle is (1, 0) + (0, -2) * 0.5 =
    // (1, -1), the lowest point of a half circle.
    AcGePoint2d middle = pa + chord / 2.0 + AcGeVector2d(chord.y, -chord.x) * (bulge / 2.0);
    AcGePoint3d m = hostcad::db::planeToWorld(polyline.normal(), AcGePoint3d(middle.x, middle.y, polyline.elevation()));
    bulged(a, m, b);
  }
}

}  // namespace

Adesk::Boolean AcDbPolyline::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  AcGiWorldGeometry& geometry = mode->geometry();
  forEachSegment(
      *this,
      [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        AcGePoint3d points[2] = {a, b};
        geometry.polyline(2, points);
      },
      [&](const AcGePoint3d& a, const AcGePoint3d& m, const AcGePoint3d& b) { geometry.circularArc(a, m, b); });
  // An open polyline with one vertex has no segments and would otherwise draw nothing.
  if (vertices_.size() == 1) {
    AcGePoint3d only;
    getPointAt(0, only);
    geometry.polypoint(1, &only);
  }
  return Adesk::kTrue;
}

void AcDbPolyline::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  %s polyline, %u vertices", isClosed() ? u"Closed" : u"Open", numVerts());
  for (unsigned int i = 0; i < numVerts(); ++i) {
    AcGePoint3d p;
    getPointAt(i, p);
    acutPrintf(u"\n  at point  X=%g  Y=%g  Z=%g", p.x, p.y, p.z);
  }
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  // The box has already been reset, so the caller is not left with old extents beside the error.
  if (vertices_.empty()) return Acad::eInvalidExtents;
  for (unsigned int i = 0; i < numVerts(); ++i) {
    AcGePoint3d p;
    getPointAt(i, p);
    extents.addPoint(p);
  }
  // A bulged segment can reach beyond its ends; sampling its arc bounds it closely enough.
  forEachSegment(
      *this, [](const AcGePoint3d&, const AcGePoint3d&) {},
      [&](const AcGePoint3d& a, const AcGePoint3d& m, const AcGePoint3d& b) {
        extents.addPoint(m);
        AcGeVector3d ab = b - a;
        for (int k = 1; k < 16; ++k) {
          // At t = 1/2 the factor 4 * t * (1 - t) is 1 and the sample falls on m; at 0 and 1 it
          // would fall on the ends, which the loop leaves out.
          double t = k / 16.0;
          // A quadratic through the ends and the middle is inside the arc's hull near it.
          AcGePoint3d q = a + ab * t + ((m - a) - ab / 2.0) * (4 * t * (1 - t));
          extents.addPoint(q);
        }
      });
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                               const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray&) const {
  assertReadEnabled();
  switch (mode) {
    case AcDb::kOsModeEnd:
      for (unsigned int i = 0; i < numVerts(); ++i) {
        AcGePoint3d p;
        getPointAt(i, p);
        snapPoints.append(p);
      }
      break;
    case AcDb::kOsModeMid:
      forEachSegment(
          *this, [&](const AcGePoint3d& a, const AcGePoint3d& b) { snapPoints.append(a + (b - a) / 2.0); },
          [&](const AcGePoint3d&, const AcGePoint3d& m, const AcGePoint3d&) { snapPoints.append(m); });
      break;
    case AcDb::kOsModeNear: {
      AcGePoint3d best;
      double bestDistance = -1;
      forEachSegment(
          *this,
          [&](const AcGePoint3d& a, const AcGePoint3d& b) {
            AcGePoint3d q = hostcad::db::nearestOnSegment(a, b, pickPoint);
            if (bestDistance < 0 || q.distanceTo(pickPoint) < bestDistance)
              best = q, bestDistance = q.distanceTo(pickPoint);
          },
          [](const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&) {});
      if (bestDistance >= 0) snapPoints.append(best);
      break;
    }
    default:
      break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  // Grip i is vertex i, and moveGripPointsAt depends on that.
  for (unsigned int i = 0; i < numVerts(); ++i) {
    AcGePoint3d p;
    getPointAt(i, p);
    gripPoints.append(p);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  AcGeVector3d inPlane = offset;
  // The offset arrives in world axes but vertices are stored in plane axes. The part along the
  // normal is then dropped, so a grip cannot leave the plane: with normal +Z, (1, 2, 5) moves a
  // vertex by (1, 2).
  inPlane.transformBy(AcGeMatrix3d::worldToPlane(data_.normal));
  for (int index : indices) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned index.
    if (index < 0 || !validIndex(static_cast<unsigned int>(index))) continue;
    vertices_[static_cast<unsigned int>(index)].point += AcGeVector2d(inPlane.x, inPlane.y);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& xform) {
  // Uneven scaling would turn arcs into pieces of ellipses, which a bulge cannot describe.
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  // World points are collected first, because getPointAt uses the normal and elevation that are
  // replaced below.
  std::vector<AcGePoint3d> world(vertices_.size());
  for (unsigned int i = 0; i < numVerts(); ++i) {
    getPointAt(i, world[i]);
    world[i].transformBy(xform);
  }
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  double scale = xform.scale();
  // A negative determinant means the transform mirrors, which reverses the way arcs turn, so a
  // bulge of 0.5 has to become -0.5.
  bool mirrored = xform.det() < 0;
  AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(data_.normal);
  for (unsigned int i = 0; i < numVerts(); ++i) {
    AcGePoint3d p = toPlane * world[i];
    Vertex& v = vertices_[i];
    v.point.set(p.x, p.y);
    // The vertices lie in one plane and share their height, so the first one supplies it.
    if (i == 0) data_.elevation = p.z;
    v.startWidth *= scale;
    v.endWidth *= scale;
    if (mirrored) v.bulge = -v.bulge;
  }
  data_.constantWidth *= scale;
  data_.thickness *= scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kHeadFields);
  hostcad::db::writeDwgFields<Data>(filer, data_, kTailFields);
  // The count goes ahead of the vertices, and dwgInFields uses it to know how many to read.
  filer->writeUInt32(static_cast<Adesk::UInt32>(vertices_.size()));
  for (const Vertex& vertex : vertices_) hostcad::db::writeDwgFields<Vertex>(filer, vertex, kVertexFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::readDwgFields<Data>(filer, data_, kHeadFields);
  hostcad::db::readDwgFields<Data>(filer, data_, kTailFields);
  Adesk::UInt32 count = 0;
  if (Acad::ErrorStatus status = filer->readUInt32(&count); status != Acad::eOk) return status;
  // Reading replaces the vertices, so ones from before must not stay in front of the new ones.
  vertices_.clear();
  // Vertices are added as they are read, so a count larger than the data stops at its end.
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    Vertex vertex;
    if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Vertex>(filer, vertex, kVertexFields);
        status != Acad::eOk)
      return status;
    vertices_.push_back(vertex);
  }
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  filer->writeInt32(static_cast<AcDb::DxfCode>(90), static_cast<Adesk::Int32>(vertices_.size()));
  hostcad::db::writeDxfFields<Data>(filer, data_, kHeadFields);
  for (const Vertex& vertex : vertices_) hostcad::db::writeDxfFields<Vertex>(filer, vertex, kVertexFields);
  hostcad::db::writeDxfFields<Data>(filer, data_, kTailFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  vertices_.clear();
  auto vertexGroup = [this](const resbuf& item) {
    if (item.restype == 90) return true;  // the count follows from the vertices
    // A point opens a new vertex, and the widths and bulge that follow it go to the latest one.
    if (item.restype == 10) vertices_.emplace_back();
    // Width or bulge groups ahead of the first point have no vertex to go to and are left
    // unclaimed.
    if (vertices_.empty()) return false;
    // Group 91 is accepted but its value is not stored.
    return hostcad::db::readDxfField<Vertex>(item, vertices_.back(), kVertexFields) || item.restype == 91;
  };
  auto allFields = [&](const resbuf& item) {
    return hostcad::db::readDxfField<Data>(item, data_, kTailFields) || vertexGroup(item);
  };
  Acad::ErrorStatus status =
      hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kHeadFields, isA() == desc(), allFields);
  // A zero normal from the file would leave getPointAt without a plane, so world Z takes its
  // place.
  if (data_.normal.length() <= 1e-12) data_.normal = AcGeVector3d(0, 0, 1);
  return status;
}
