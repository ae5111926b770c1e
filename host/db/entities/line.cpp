#include "cad/db_line.h"

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/field_table.h"

namespace {

using Data = AcDbLine::Data;
using hostcad::db::Field;
using hostcad::db::Write;

// Both the DXF subclass marker and the name under which writeKept and readKept are called, so the
// two sides have to use the same text.
const std::u16string kSubclass = u"AcDbLine";

// An entry added here reaches both file formats in both directions.
const Field<Data> kFields[] = {
    {39, &Data::thickness, Write::UnlessDefault},
    {10, &Data::start},
    {11, &Data::end},
    {210, &Data::normal, Write::UnlessDefault},
};

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbLine, AcDbEntity, ACRX_T("LINE"))

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) {
  data_.start = start;
  data_.end = end;
}
AcDbLine::~AcDbLine() = default;

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  data_.start = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  data_.end = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setThickness(double thickness) {
  assertWriteEnabled();
  data_.thickness = thickness;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& normal) {
  // Tested before anything is touched, so a refused vector leaves the old normal in place. A
  // vector this short has no usable direction to scale to unit length.
  if (normal.length() <= 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Stored at unit length: (0, 0, 5) becomes (0, 0, 1).
  data_.normal = normal.normal();
  return Acad::eOk;
}

Adesk::Boolean AcDbLine::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  AcGePoint3d points[2] = {data_.start, data_.end};
  mode->geometry().polyline(2, points);
  return Adesk::kTrue;
}

void AcDbLine::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  from point, X=%g  Y=%g  Z=%g\n  to point,   X=%g  Y=%g  Z=%g\n  Length = %g", data_.start.x,
             data_.start.y, data_.start.z, data_.end.x, data_.end.y, data_.end.z, data_.start.distanceTo(data_.end));
}

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  // addPoint only grows the box, so whatever the caller's box held has to go first.
  extents.reset();
  extents.addPoint(data_.start);
  extents.addPoint(data_.end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                           const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                           AcDbIntArray&) const {
  assertReadEnabled();
  switch (mode) {
    case AcDb::kOsModeEnd:
      snapPoints.append(data_.start);
      snapPoints.append(data_.end);
      break;
    case AcDb::kOsModeMid:
      snapPoints.append(data_.start + (data_.end - data_.start) / 2.0);
      break;
    case AcDb::kOsModeNear:
      snapPoints.append(hostcad::db::nearestOnSegment(data_.start, data_.end, pickPoint));
      break;
    default:
      break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  // The order start, middle, end is what moveGripPointsAt takes as indices 0, 1 and 2.
  gripPoints.append(data_.start);
  gripPoints.append(data_.start + (data_.end - data_.start) / 2.0);
  gripPoints.append(data_.end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices) {
    // The middle grip, 1, passes both tests and carries the whole line along; 0 or 2 moves one end
    // and leaves the other.
    if (index == 0 || index == 1) data_.start += offset;
    if (index == 2 || index == 1) data_.end += offset;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  data_.start.transformBy(xform);
  data_.end.transformBy(xform);
  // The normal is a direction, so it is brought back to unit length after a scaling transform.
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  // None of the line's own fields is an object id, so an id translation filer has nothing more to
  // collect here.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbLine::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  // The isA() == desc() argument is true only for a plain AcDbLine, not for an object of a derived
  // class.
  return hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kFields, isA() == desc());
}
