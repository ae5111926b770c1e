#include "db/entities/leader.h"

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/dimension_style_values.h"
#include "db/entities/plane.h"
#include "db/entities/spline_curve.h"
#include "db/field_table.h"

namespace {

using Data = AcDbLeader::Data;
using hostcad::db::Field;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbLeader";

const Field<Data> kFields[] = {
    {3, &Data::dimensionStyle, Write::UnlessDefault},
    {71, &Data::arrowHead},
    {72, &Data::pathType},
    {210, &Data::normal, Write::UnlessDefault},
};

// A style that says nothing of its arrows has the drawing defaults' size.
constexpr double kDefaultArrowSize = 0.18;
constexpr int kArrowSizeCode = 41;
constexpr int kStyleScaleCode = 40;
constexpr int kSplinePointsPerSpan = 12;

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbLeader, AcDbEntity, ACRX_T("LEADER"))

AcDbLeader::AcDbLeader() = default;
AcDbLeader::~AcDbLeader() = default;

double AcDbLeader::arrowSize() const {
  double size = hostcad::db::dimensionVariable(*this, data_.dimensionStyle, kArrowSizeCode, kDefaultArrowSize);
  double scale = hostcad::db::dimensionVariable(*this, data_.dimensionStyle, kStyleScaleCode, 1.0);
  return size * (scale > 0 ? scale : 1.0);
}

std::vector<AcGePoint3d> AcDbLeader::path() const {
  if (isSplined() && vertices_.size() > 2) {
    auto points = hostcad::db::fitCurvePoints(vertices_, AcGeVector3d(), AcGeVector3d(), kSplinePointsPerSpan);
    if (!points.empty()) return points;
  }
  return vertices_;
}

Adesk::Boolean AcDbLeader::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  std::vector<AcGePoint3d> points = path();
  if (points.size() < 2) return Adesk::kTrue;
  mode->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data());
  AcGeVector3d back = vertices_[1] - vertices_[0];
  if (!hasArrowHead() || back.length() < 1e-12) return Adesk::kTrue;
  // A closed filled arrow: as long as the style's arrow size, a third of that across.
  double size = arrowSize();
  back = back.normal() * size;
  AcGeVector3d side = data_.normal.crossProduct(back).normal() * (size / 6);
  AcGePoint3d arrow[] = {vertices_[0], vertices_[0] + back + side, vertices_[0] + back - side};
  AcGiSubEntityTraits& traits = mode->subEntityTraits();
  AcGiFillType fill = traits.fillType();
  traits.setFillType(kAcGiFillAlways);
  mode->geometry().polygon(3, arrow);
  traits.setFillType(fill);
  return Adesk::kTrue;
}

void AcDbLeader::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  Dimension style: \"%s\"\n  %s, %s", data_.dimensionStyle.c_str(),
             isSplined() ? u"spline" : u"straight", hasArrowHead() ? u"with arrowhead" : u"no arrowhead");
  for (const AcGePoint3d& p : vertices_) acutPrintf(u"\n  vertex, X=%g  Y=%g  Z=%g", p.x, p.y, p.z);
}

Acad::ErrorStatus AcDbLeader::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  for (const AcGePoint3d& p : path()) extents.addPoint(p);
  return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                             const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray&) const {
  assertReadEnabled();
  if (mode == AcDb::kOsModeEnd)
    for (const AcGePoint3d& p : vertices_) snapPoints.append(p);
  if (mode == AcDb::kOsModeMid && !isSplined())
    for (std::size_t i = 1; i < vertices_.size(); ++i)
      snapPoints.append(vertices_[i - 1] + (vertices_[i] - vertices_[i - 1]) / 2);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  for (const AcGePoint3d& p : vertices_) gripPoints.append(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices)
    if (index >= 0 && static_cast<std::size_t>(index) < vertices_.size())
      vertices_[static_cast<std::size_t>(index)] += offset;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  for (AcGePoint3d& p : vertices_) p.transformBy(xform);
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  hostcad::db::writeDwgList(filer, vertices_);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbLeader::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  if (Acad::ErrorStatus status = hostcad::db::readDwgList(filer, vertices_); status != Acad::eOk) return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbLeader::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  filer->writeInt16(static_cast<AcDb::DxfCode>(76), static_cast<Adesk::Int16>(vertices_.size()));
  for (const AcGePoint3d& p : vertices_) filer->writePoint3d(static_cast<AcDb::DxfCode>(10), p);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbLeader::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  vertices_.clear();
  auto other = [this](const resbuf& item) {
    if (item.restype == 76) return true;  // the count follows from the vertices
    if (item.restype != 10) return false;
    vertices_.emplace_back(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
    return true;
  };
  Acad::ErrorStatus status =
      hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kFields, isA() == desc(), other);
  data_.normal = data_.normal.length() > 1e-12 ? data_.normal.normal() : AcGeVector3d(0, 0, 1);
  return status;
}
