#include "db/entities/leader.h"

#include <optional>

#include "cad/database.h"
#include "cad/db_other_tables.h"
#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/entities/spline_curve.h"
#include "db/field_table.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "db/symbol_lookup.h"

namespace {

using Data = AcDbLeader::Data;
using hostcad::db::Field;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbLeader";
const std::u16string kDimStyleSubclass = u"AcDbDimStyleTableRecord";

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

namespace {

// What the entity's own style overrides say of a dimension variable: pairs of its code (1070)
// and its value in the ACAD application's DSTYLE list of the extended data.
std::optional<double> styleOverride(const AcDbObject& object, int code) {
  const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(object);
  if (extras == nullptr) return std::nullopt;
  const hostcad::db::Groups& xdata = extras->xdata;
  bool acad = false, list = false;
  for (std::size_t i = 0; i < xdata.size(); ++i) {
    const auto& group = xdata[i];
    if (group.code == 1001) acad = hostcad::db::trimBlanks(group.value) == "ACAD";
    if (!acad) continue;
    if (group.code == 1000 && group.value == "DSTYLE") list = true;
    if (!list) continue;
    if (group.code == 1002 && group.value == "}") return std::nullopt;
    if (group.code == 1070 && hostcad::db::parseInt(group.value) == code && i + 1 < xdata.size())
      return hostcad::db::parseDouble(xdata[i + 1].value);
  }
  return std::nullopt;
}

}  // namespace

double AcDbLeader::arrowSize() const {
  double size = kDefaultArrowSize, scale = 1.0;
  std::optional<double> ownSize = styleOverride(*this, kArrowSizeCode);
  std::optional<double> ownScale = styleOverride(*this, kStyleScaleCode);
  AcDbDatabase* db = database();
  if (db == nullptr) return ownSize.value_or(size) * ownScale.value_or(scale);
  AcDbObjectId styleId = hostcad::db::findRecord(db->dimStyleTableId(), data_.dimensionStyle);
  auto* style = hostcad::db::peek<AcDbDimStyleTableRecord>(styleId);
  const auto* extras = style != nullptr ? hostcad::db::ObjectAccess::extrasIfAny(*style) : nullptr;
  const hostcad::db::Groups* groups = extras != nullptr ? extras->findUnmodeled(kDimStyleSubclass) : nullptr;
  for (const auto& group : groups != nullptr ? *groups : hostcad::db::Groups()) {
    if (group.code == kArrowSizeCode) size = hostcad::db::parseDouble(group.value).value_or(size);
    if (group.code == kStyleScaleCode) scale = hostcad::db::parseDouble(group.value).value_or(scale);
  }
  size = ownSize.value_or(size);
  scale = ownScale.value_or(scale);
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
  filer->writeUInt32(static_cast<Adesk::UInt32>(vertices_.size()));
  for (const AcGePoint3d& p : vertices_) filer->writePoint3d(p);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbLeader::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  Adesk::UInt32 count = 0;
  if (Acad::ErrorStatus status = filer->readUInt32(&count); status != Acad::eOk) return status;
  vertices_.clear();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcGePoint3d p;
    if (Acad::ErrorStatus status = filer->readPoint3d(&p); status != Acad::eOk) return status;
    vertices_.push_back(p);
  }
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
