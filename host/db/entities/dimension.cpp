#include "db/entities/dimension.h"

#include <cmath>
#include <cstdio>

#include "cad/database.h"
#include "cad/db_block_table.h"
#include "cad/ed_output.h"
#include "cad/gi/text_style.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/dimension_style_values.h"
#include "db/entities/plane.h"
#include "db/field_table.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "db/symbol_lookup.h"
#include "text/utf.h"

namespace {

using Data = AcDbDimension::Data;
using hostcad::db::Field;
using hostcad::db::Groups;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbDimension";

const Field<Data> kFields[] = {
    {2, &Data::blockName}, {10, &Data::definitionPoint},           {11, &Data::textPoint},
    {70, &Data::type},     {1, &Data::text, Write::UnlessDefault}, {210, &Data::normal, Write::UnlessDefault},
};

constexpr double kDegrees = 180.0 / 3.141592653589793;
constexpr int kTextHeightCode = 140;
constexpr int kStyleScaleCode = 40;
constexpr double kDefaultTextHeight = 2.5;
enum Type { kRotated = 0, kAligned = 1, kAngular = 2, kDiameter = 3, kRadius = 4, kAngular3Point = 5, kOrdinate = 6 };

// Dimension blocks that show themselves, directly or through others, are drawn no deeper.
thread_local int nesting = 0;
constexpr int kMaxNesting = 8;

class NestingGuard {
 public:
  NestingGuard() { ++nesting; }
  ~NestingGuard() { --nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  bool tooDeep() const { return nesting > kMaxNesting; }
};

template <class Visit>
void forEachBlockEntity(AcDbObjectId block, AcDb::OpenMode mode, Visit&& visit) {
  auto* record = hostcad::db::peekLive<AcDbBlockTableRecord>(block);
  if (record == nullptr) return;
  for (AcDbObjectId id : record->entityIds()) {
    AcDbEntity* entity = nullptr;
    if (id.isErased() || acdbOpenAcDbEntity(entity, id, mode) != Acad::eOk) continue;
    visit(*entity);
    entity->close();
  }
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbDimension, AcDbEntity, ACRX_T("DIMENSION"))

AcDbDimension::AcDbDimension() = default;
AcDbDimension::~AcDbDimension() = default;

std::vector<std::u16string> AcDbDimension::keptParts() const {
  std::vector<std::u16string> all{kSubclass};
  all.insert(all.end(), parts_.begin(), parts_.end());
  return all;
}

AcDbObjectId AcDbDimension::blockTableRecord() const {
  AcDbDatabase* db = database();
  if (db == nullptr || data_.blockName.empty()) return AcDbObjectId::kNull;
  return hostcad::db::findRecord(db->blockTableId(), data_.blockName);
}

bool AcDbDimension::partPoint(int code, AcGePoint3d& point) const {
  const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(*this);
  if (extras == nullptr) return false;
  for (const std::u16string& part : keptParts()) {
    const Groups* groups = extras->findUnmodeled(part);
    if (groups == nullptr) continue;
    for (std::size_t i = 0; i + 1 < groups->size(); ++i) {
      if ((*groups)[i].code != code || (*groups)[i + 1].code != code + 10) continue;
      double z = i + 2 < groups->size() && (*groups)[i + 2].code == code + 20
                     ? hostcad::db::parseDouble((*groups)[i + 2].value).value_or(0.0)
                     : 0.0;
      point.set(hostcad::db::parseDouble((*groups)[i].value).value_or(0.0),
                hostcad::db::parseDouble((*groups)[i + 1].value).value_or(0.0), z);
      return true;
    }
  }
  return false;
}

std::vector<AcGePoint3d> AcDbDimension::definitionPoints() const {
  std::vector<AcGePoint3d> points{data_.definitionPoint};
  for (int code : {13, 14, 15, 16}) {
    AcGePoint3d p;
    if (partPoint(code, p)) points.push_back(p);
  }
  return points;
}

double AcDbDimension::measurement() const {
  AcGePoint3d a, b;
  switch (dimensionType()) {
    case kRotated:
    case kAligned:
      if (partPoint(13, a) && partPoint(14, b)) return a.distanceTo(b);
      break;
    case kDiameter:
      if (partPoint(15, a)) return a.distanceTo(data_.definitionPoint);
      break;
    case kRadius:
      if (partPoint(15, a)) return a.distanceTo(data_.definitionPoint);
      break;
    default:
      break;
  }
  return 0.0;
}

Adesk::Boolean AcDbDimension::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  NestingGuard guard;
  if (guard.tooDeep()) return Adesk::kTrue;
  AcDbObjectId block = blockTableRecord();
  if (!block.isNull()) {
    AcGiSubEntityTraits& traits = mode->subEntityTraits();
    forEachBlockEntity(block, AcDb::kForRead, [&](AcDbEntity& entity) {
      traits.setTrueColor(entity.color());
      traits.setLineWeight(entity.lineWeight());
      entity.worldDraw(mode);
    });
    traits.setTrueColor(color());
    traits.setLineWeight(lineWeight());
    return Adesk::kTrue;
  }
  // No block: the lines between the definition points and the measurement at the text point.
  AcGePoint3d a, b;
  auto line = [&](const AcGePoint3d& from, const AcGePoint3d& to) {
    const AcGePoint3d points[] = {from, to};
    mode->geometry().polyline(2, points);
  };
  int type = dimensionType();
  if ((type == kRotated || type == kAligned) && partPoint(13, a) && partPoint(14, b)) {
    AcGeVector3d along = b - a;
    if (type == kRotated) {
      double angle = 0;
      if (const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(*this))
        for (const std::u16string& part : keptParts())
          if (const Groups* groups = extras->findUnmodeled(part))
            for (const auto& group : *groups)
              if (group.code == 50) angle = hostcad::db::parseDouble(group.value).value_or(0.0) / kDegrees;
      along = AcGeVector3d(std::cos(angle), std::sin(angle), 0);
    }
    if (along.length() > 1e-12) {
      along = along.normal();
      // The dimension line passes through the definition point; each extension line meets it.
      auto foot = [&](const AcGePoint3d& p) {
        return data_.definitionPoint + along * (p - data_.definitionPoint).dotProduct(along);
      };
      line(a, foot(a));
      line(b, foot(b));
      line(foot(a), foot(b));
    }
  } else {
    std::vector<AcGePoint3d> points = definitionPoints();
    for (std::size_t i = 1; i < points.size(); ++i) line(points[0], points[i]);
  }
  std::u16string shown = data_.text;
  if (shown.empty() || shown.find(u"<>") != std::u16string::npos) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", measurement());
    std::u16string value = platform::fromUtf8(number);
    std::size_t at = shown.find(u"<>");
    shown = at == std::u16string::npos ? value : shown.replace(at, 2, value);
  }
  // The text's height from the dimension's own overrides or its style (DIMTXT, DIMSCALE).
  std::u16string styleName = u"Standard";
  if (const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(*this))
    if (const Groups* groups = extras->findUnmodeled(kSubclass))
      for (const auto& group : *groups)
        if (group.code == 3) styleName = platform::fromUtf8(group.value);
  double scale = hostcad::db::dimensionVariable(*this, styleName, kStyleScaleCode, 1.0);
  AcGiTextStyle style;
  style.setTextSize(hostcad::db::dimensionVariable(*this, styleName, kTextHeightCode, kDefaultTextHeight) *
                    (scale > 0 ? scale : 1.0));
  AcGePoint2d size = style.extents(shown.c_str(), Adesk::kFalse, -1, Adesk::kTrue);
  AcGePoint3d start = data_.textPoint - AcGeVector3d(size.x / 2, size.y / 2, 0);
  mode->geometry().text(start, data_.normal, AcGeVector3d::kXAxis, shown.c_str(), -1, Adesk::kTrue, style);
  return Adesk::kTrue;
}

void AcDbDimension::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  Block: \"%s\"\n  Measurement: %g\n  Text position: X=%g  Y=%g  Z=%g", data_.blockName.c_str(),
             measurement(), data_.textPoint.x, data_.textPoint.y, data_.textPoint.z);
  for (const AcGePoint3d& p : definitionPoints()) acutPrintf(u"\n  Definition point: X=%g  Y=%g  Z=%g", p.x, p.y, p.z);
}

Acad::ErrorStatus AcDbDimension::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  NestingGuard guard;
  if (guard.tooDeep()) return Acad::eInvalidExtents;
  forEachBlockEntity(blockTableRecord(), AcDb::kForRead, [&](AcDbEntity& entity) {
    AcDbExtents part;
    if (entity.getGeomExtents(part) == Acad::eOk && !part.isEmpty()) extents.addExt(part);
  });
  for (const AcGePoint3d& p : definitionPoints()) extents.addPoint(p);
  extents.addPoint(data_.textPoint);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                                const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray&) const {
  assertReadEnabled();
  if (mode == AcDb::kOsModeNode)
    for (const AcGePoint3d& p : definitionPoints()) snapPoints.append(p);
  if (mode == AcDb::kOsModeIns) snapPoints.append(data_.textPoint);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  for (const AcGePoint3d& p : definitionPoints()) gripPoints.append(p);
  gripPoints.append(data_.textPoint);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.definitionPoint.transformBy(xform);
  data_.textPoint.transformBy(xform);
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  auto& extras = hostcad::db::ObjectAccess::extras(*this);
  for (const std::u16string& part : keptParts()) {
    if (extras.findUnmodeled(part) == nullptr) continue;
    Groups& groups = extras.unmodeledOf(part);
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
      int code = groups[i].code;
      if (code >= 12 && code <= 16 && groups[i + 1].code == code + 10) {
        bool hasZ = i + 2 < groups.size() && groups[i + 2].code == code + 20;
        AcGePoint3d p(hostcad::db::parseDouble(groups[i].value).value_or(0.0),
                      hostcad::db::parseDouble(groups[i + 1].value).value_or(0.0),
                      hasZ ? hostcad::db::parseDouble(groups[i + 2].value).value_or(0.0) : 0.0);
        p.transformBy(xform);
        groups[i].value = hostcad::db::formatDouble(p.x);
        groups[i + 1].value = hostcad::db::formatDouble(p.y);
        if (hasZ) groups[i + 2].value = hostcad::db::formatDouble(p.z);
      } else if (code == 50) {
        AcGeVector3d d(std::cos(hostcad::db::parseDouble(groups[i].value).value_or(0.0) / kDegrees),
                       std::sin(hostcad::db::parseDouble(groups[i].value).value_or(0.0) / kDegrees), 0);
        d.transformBy(xform);
        groups[i].value = hostcad::db::formatDouble(std::atan2(d.y, d.x) * kDegrees);
      }
    }
  }
  // The block shows only this dimension: it moves with it.
  forEachBlockEntity(blockTableRecord(), AcDb::kForWrite, [&](AcDbEntity& entity) { entity.transformBy(xform); });
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  hostcad::db::writeKept(filer, *this, kSubclass);
  filer->writeUInt32(static_cast<Adesk::UInt32>(parts_.size()));
  for (const std::u16string& part : parts_) {
    filer->writeString(part.c_str());
    hostcad::db::writeKept(filer, *this, part);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimension::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  // The block shows the dimension copied from, where that one stands: a copy is drawn from its
  // own points instead.
  if (filer->filerType() == AcDb::kCopyFiler) data_.blockName.clear();
  if (Acad::ErrorStatus status = hostcad::db::readKept(filer, *this, kSubclass); status != Acad::eOk) return status;
  Adesk::UInt32 count = 0;
  if (Acad::ErrorStatus status = filer->readUInt32(&count); status != Acad::eOk) return status;
  parts_.clear();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    std::u16string part;
    if (Acad::ErrorStatus status = hostcad::db::readWide(filer, part); status != Acad::eOk) return status;
    if (Acad::ErrorStatus status = hostcad::db::readKept(filer, *this, part); status != Acad::eOk) return status;
    parts_.push_back(std::move(part));
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  Data inPlane = data_;
  inPlane.textPoint = hostcad::db::worldToPlane(data_.normal, data_.textPoint);
  hostcad::db::writeDxfFields<Data>(filer, inPlane, kFields);
  hostcad::db::writeKept(filer, *this, kSubclass);
  for (const std::u16string& part : parts_) {
    filer->writeString(AcDb::kDxfSubclass, part.c_str());
    hostcad::db::writeKept(filer, *this, part);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimension::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  Acad::ErrorStatus status = hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kFields, false);
  parts_.clear();
  // Each further part runs from its marker to the next.
  resbuf item{};
  while (status == Acad::eOk && filer->readResBuf(&item) == Acad::eOk) {
    if (item.restype != 100 || item.resval.rstring == nullptr) break;
    std::u16string part = item.resval.rstring;
    parts_.push_back(part);
    status = hostcad::db::readDxfPart(filer, *this, part, false, {});
  }
  data_.normal = data_.normal.length() > 1e-12 ? data_.normal.normal() : AcGeVector3d(0, 0, 1);
  data_.textPoint = hostcad::db::planeToWorld(data_.normal, data_.textPoint);
  return status;
}
