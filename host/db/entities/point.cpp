/*
 * Keeps a single world position with a thickness, a unit normal and a rotation, and draws, snaps,
 * edits and files it. The geometry methods work straight from the position; the other values are
 * carried through the field table to and from DWG and DXF. Filing runs the AcDbEntity part first,
 * then the table, then the kept data, in the same order on both sides.
 */
#include "cad/db_point.h"

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/field_table.h"

namespace {

using Data = AcDbPoint::Data;
using hostcad::db::Field;
using hostcad::db::Unit;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbPoint";

// One table for both formats and both directions. Unit::Degrees marks the rotation as an angle
// that files hold in degrees.
const Field<Data> kFields[] = {
    {10, &Data::position},
    {39, &Data::thickness, Write::UnlessDefault},
    {210, &Data::normal, Write::UnlessDefault},
    {50, &Data::ecsRotation, Write::UnlessDefault, Unit::Degrees},
};

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbPoint, AcDbEntity, ACRX_T("POINT"))

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) { data_.position = position; }
AcDbPoint::~AcDbPoint() = default;

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  data_.position = position;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setThickness(double thickness) {
  assertWriteEnabled();
  data_.thickness = thickness;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& normal) {
  // A vector with practically no length gives no direction, so it is refused before the object is
  // touched.
  if (normal.length() <= 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Only the direction of the argument matters: (0, 3, 0) is stored as (0, 1, 0).
  data_.normal = normal.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setEcsRotation(double angle) {
  assertWriteEnabled();
  data_.ecsRotation = angle;
  return Acad::eOk;
}

Adesk::Boolean AcDbPoint::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  mode->geometry().polypoint(1, &data_.position);
  return Adesk::kTrue;
}

void AcDbPoint::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  at point, X=%g  Y=%g  Z=%g", data_.position.x, data_.position.y, data_.position.z);
}

Acad::ErrorStatus AcDbPoint::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  // Both corners are the position, so the box is valid but has no size.
  extents.set(data_.position, data_.position);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                            const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                            AcDbIntArray&) const {
  assertReadEnabled();
  // Node is the one mode a point answers; for the others the list stays as it was and the call
  // still succeeds.
  if (mode == AcDb::kOsModeNode) snapPoints.append(data_.position);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(data_.position);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices) {
    // getGripPoints gives out one grip, so an index other than 0 is ignored.
    if (index == 0) data_.position += offset;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  data_.position.transformBy(xform);
  // The position takes the full transform, while the normal is kept at unit length whatever the
  // scale.
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  // The fields below hold no object ids, so an id translation filer is done after the base class.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbPoint::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  // A failed read returns here, before the kept data is read.
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  // The marker goes ahead of the fields; dxfInFields looks for the same name before it reads them.
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbPoint::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  return hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kFields, isA() == desc());
}
