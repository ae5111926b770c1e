#include "db/entities/construction_lines.h"

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/field_table.h"

namespace {

using Data = AcDbXline::Data;
using hostcad::db::Field;

const Field<Data> kFields[] = {{10, &Data::base}, {11, &Data::direction}};

// How far the stretch drawn without a view reaches.
constexpr double kStretch = 1e6;

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbXline, AcDbEntity, ACRX_T("XLINE"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbRay, AcDbXline, ACRX_T("RAY"))

AcDbXline::AcDbXline() = default;
AcDbXline::~AcDbXline() = default;
AcDbRay::AcDbRay() = default;
AcDbRay::~AcDbRay() = default;

Adesk::Boolean AcDbXline::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  const AcGePoint3d points[] = {runsBothWays() ? data_.base - data_.direction * kStretch : data_.base,
                                data_.base + data_.direction * kStretch};
  mode->geometry().polyline(2, points);
  return Adesk::kTrue;
}

void AcDbXline::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  base point, X=%g  Y=%g  Z=%g\n  direction, X=%g  Y=%g  Z=%g", data_.base.x, data_.base.y,
             data_.base.z, data_.direction.x, data_.direction.y, data_.direction.z);
}

Acad::ErrorStatus AcDbXline::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.set(data_.base, data_.base);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                            const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                            AcDbIntArray&) const {
  assertReadEnabled();
  if (mode == AcDb::kOsModeMid || (mode == AcDb::kOsModeEnd && !runsBothWays())) snapPoints.append(data_.base);
  if (mode == AcDb::kOsModeNear) {
    double t = (pickPoint - data_.base).dotProduct(data_.direction);
    snapPoints.append(data_.base + data_.direction * (runsBothWays() ? t : std::max(0.0, t)));
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(data_.base);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices)
    if (index == 0) data_.base += offset;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::transformBy(const AcGeMatrix3d& xform) {
  AcGeVector3d direction = data_.direction;
  direction.transformBy(xform);
  if (direction.length() <= 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.base.transformBy(xform);
  data_.direction = direction.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, subclassMarker());
}

Acad::ErrorStatus AcDbXline::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, subclassMarker());
}

Acad::ErrorStatus AcDbXline::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, subclassMarker());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, subclassMarker());
}

Acad::ErrorStatus AcDbXline::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(subclassMarker());
  // A ray adds no part of its own: its marker replaces the xline's.
  Acad::ErrorStatus status = hostcad::db::readDxfSection<Data>(filer, *this, subclassMarker(), data_, kFields, true);
  data_.direction = data_.direction.length() > 1e-12 ? data_.direction.normal() : AcGeVector3d(1, 0, 0);
  return status;
}
