#include "db/entities/trace.h"

#include <algorithm>

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/field_table.h"

namespace {

using Data = AcDbTrace::Data;
using hostcad::db::Field;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbTrace";

const Field<Data> kFields[] = {
    {10, &Data::first},
    {11, &Data::second},
    {12, &Data::third},
    {13, &Data::fourth},
    {39, &Data::thickness, Write::UnlessDefault},
    {210, &Data::normal, Write::UnlessDefault},
};

AcGePoint3d Data::*const kCorners[] = {&Data::first, &Data::second, &Data::third, &Data::fourth};

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbTrace, AcDbEntity, ACRX_T("TRACE"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbSolid, AcDbTrace, ACRX_T("SOLID"))

AcDbTrace::AcDbTrace() = default;
AcDbTrace::~AcDbTrace() = default;
AcDbSolid::AcDbSolid() = default;
AcDbSolid::~AcDbSolid() = default;

AcGePoint3d AcDbTrace::corner(int index) const {
  return hostcad::db::planeToWorld(data_.normal, data_.*kCorners[std::clamp(index, 0, 3)]);
}

Adesk::Boolean AcDbTrace::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  // The outline runs through the corners 1, 2, 4, 3.
  AcGePoint3d outline[] = {corner(0), corner(1), corner(3), corner(2)};
  Adesk::UInt32 count = outline[2].isEqualTo(outline[3]) ? 3 : 4;
  AcGiSubEntityTraits& traits = mode->subEntityTraits();
  AcGiFillType fill = traits.fillType();
  traits.setFillType(kAcGiFillAlways);
  mode->geometry().polygon(count, outline);
  traits.setFillType(fill);
  return Adesk::kTrue;
}

void AcDbTrace::list() const {
  AcDbEntity::list();
  for (int i = 0; i < 4; ++i) {
    AcGePoint3d p = corner(i);
    acutPrintf(u"\n  corner %d, X=%g  Y=%g  Z=%g", i + 1, p.x, p.y, p.z);
  }
}

Acad::ErrorStatus AcDbTrace::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  for (int i = 0; i < 4; ++i) extents.addPoint(corner(i));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTrace::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                            const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                            AcDbIntArray&) const {
  assertReadEnabled();
  if (mode == AcDb::kOsModeEnd)
    for (int i = 0; i < 4; ++i) snapPoints.append(corner(i));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTrace::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  for (int i = 0; i < 4; ++i) gripPoints.append(corner(i));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTrace::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices) {
    if (index < 0 || index > 3) continue;
    AcGePoint3d moved = corner(index) + offset;
    data_.*kCorners[index] = hostcad::db::worldToPlane(data_.normal, moved);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTrace::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  AcGePoint3d world[4];
  for (int i = 0; i < 4; ++i) world[i] = corner(i).transformBy(xform);
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  for (int i = 0; i < 4; ++i) data_.*kCorners[i] = hostcad::db::worldToPlane(data_.normal, world[i]);
  data_.thickness *= xform.scale();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTrace::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbTrace::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbTrace::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbTrace::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  // A solid adds no part of its own: this part is the record's last for both.
  Acad::ErrorStatus status = hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kFields, true);
  data_.normal = data_.normal.length() > 1e-12 ? data_.normal.normal() : AcGeVector3d(0, 0, 1);
  return status;
}
