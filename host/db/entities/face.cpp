#include "db/entities/face.h"

#include <algorithm>

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/field_table.h"

namespace {

using Data = AcDbFace::Data;
using hostcad::db::Field;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbFace";

const Field<Data> kFields[] = {
    {10, &Data::first},
    {11, &Data::second},
    {12, &Data::third},
    {13, &Data::fourth},
    {70, &Data::invisibleEdges, Write::UnlessDefault},
};

AcGePoint3d Data::*const kCorners[] = {&Data::first, &Data::second, &Data::third, &Data::fourth};

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbFace, AcDbEntity, ACRX_T("3DFACE"))

AcDbFace::AcDbFace() = default;
AcDbFace::~AcDbFace() = default;

AcGePoint3d AcDbFace::corner(int index) const { return data_.*kCorners[std::clamp(index, 0, 3)]; }

Adesk::Boolean AcDbFace::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  for (int i = 0; i < 4; ++i) {
    if (!isEdgeVisibleAt(i)) continue;
    const AcGePoint3d edge[] = {corner(i), corner((i + 1) % 4)};
    if (!edge[0].isEqualTo(edge[1])) mode->geometry().polyline(2, edge);
  }
  return Adesk::kTrue;
}

void AcDbFace::list() const {
  AcDbEntity::list();
  for (int i = 0; i < 4; ++i) {
    AcGePoint3d p = corner(i);
    acutPrintf(u"\n  corner %d, X=%g  Y=%g  Z=%g%s", i + 1, p.x, p.y, p.z,
               isEdgeVisibleAt(i) ? u"" : u"  (edge hidden)");
  }
}

Acad::ErrorStatus AcDbFace::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  for (int i = 0; i < 4; ++i) extents.addPoint(corner(i));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                           const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                           AcDbIntArray&) const {
  assertReadEnabled();
  if (mode == AcDb::kOsModeEnd)
    for (int i = 0; i < 4; ++i) snapPoints.append(corner(i));
  if (mode == AcDb::kOsModeMid)
    for (int i = 0; i < 4; ++i) snapPoints.append(corner(i) + (corner((i + 1) % 4) - corner(i)) / 2);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  for (int i = 0; i < 4; ++i) gripPoints.append(corner(i));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices)
    if (index >= 0 && index <= 3) data_.*kCorners[index] += offset;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::transformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  for (AcGePoint3d Data::*corner : kCorners) (data_.*corner).transformBy(xform);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbFace::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbFace::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbFace::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  return hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kFields, isA() == desc());
}
