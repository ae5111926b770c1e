#include "db/entities/block_reference.h"

#include <cmath>

#include "cad/database.h"
#include "cad/db_block_table.h"
#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/attribute_records.h"
#include "db/entities/follower_records.h"
#include "db/entities/plane.h"
#include "db/field_table.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "db/raw_group_filer.h"
#include "db/symbol_lookup.h"

namespace {

using Data = AcDbBlockReference::Data;
using hostcad::db::Field;
using hostcad::db::Unit;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbBlockReference";
const std::u16string kArraySubclass = u"AcDbMInsertBlock";

// Files keep the position in the plane's coordinates; the table files the data in that form.
const Field<Data> kFields[] = {
    {66, &Data::attributesFollow, Write::UnlessDefault},
    {2, &Data::blockName},
    {10, &Data::position},
    {41, &Data::xScale, Write::UnlessDefault},
    {42, &Data::yScale, Write::UnlessDefault},
    {43, &Data::zScale, Write::UnlessDefault},
    {50, &Data::rotation, Write::UnlessDefault, Unit::Degrees},
    {70, &Data::columns, Write::UnlessDefault},
    {71, &Data::rows, Write::UnlessDefault},
    {44, &Data::columnSpacing, Write::UnlessDefault},
    {45, &Data::rowSpacing, Write::UnlessDefault},
    {210, &Data::normal, Write::UnlessDefault},
};

// More cells than this in one array are not drawn: no sheet shows them apart.
constexpr std::size_t kMostCells = 100000;

// Blocks that insert themselves, directly or through others, are drawn this deep and no deeper.
constexpr int kMaxNesting = 32;
thread_local int nesting = 0;

class NestingGuard {
 public:
  NestingGuard() { ++nesting; }
  ~NestingGuard() { --nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  bool tooDeep() const { return nesting > kMaxNesting; }
};

AcGeMatrix3d axisScaling(double x, double y, double z) {
  AcGeMatrix3d m;
  m(0, 0) = x;
  m(1, 1) = y;
  m(2, 2) = z;
  return m;
}

// Runs the visitor on every live entity of the block, open for read.
template <class Visit>
void forEachEntity(AcDbObjectId block, Visit&& visit) {
  auto* record = hostcad::db::peekLive<AcDbBlockTableRecord>(block);
  if (record == nullptr) return;
  for (AcDbObjectId id : record->entityIds()) {
    if (id.isErased()) continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    visit(*entity);
    entity->close();
  }
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbBlockReference, AcDbEntity, ACRX_T("INSERT"))

AcDbBlockReference::AcDbBlockReference() : subclass_(kSubclass) {}
AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, std::u16string blockName, double rotation,
                                       const AcGeVector3d& normal)
    : subclass_(kSubclass) {
  data_.blockName = std::move(blockName);
  data_.position = position;
  data_.rotation = rotation;
  data_.normal = normal.length() > 1e-12 ? normal.normal() : AcGeVector3d(0, 0, 1);
}
AcDbBlockReference::~AcDbBlockReference() = default;

AcDbObjectId AcDbBlockReference::blockTableRecord() const {
  AcDbDatabase* db = database();
  if (db == nullptr) return AcDbObjectId::kNull;
  return hostcad::db::findRecord(db->blockTableId(), data_.blockName);
}

AcGeMatrix3d AcDbBlockReference::cellTransform(int column, int row, const AcGePoint3d& base) const {
  AcGeVector3d cell(column * data_.columnSpacing, row * data_.rowSpacing, 0.0);
  return AcGeMatrix3d::translation(data_.position.asVector()) * AcGeMatrix3d::planeToWorld(data_.normal) *
         AcGeMatrix3d::rotation(data_.rotation, AcGeVector3d::kZAxis) * AcGeMatrix3d::translation(cell) *
         axisScaling(data_.xScale, data_.yScale, data_.zScale) * AcGeMatrix3d::translation(-base.asVector());
}

std::vector<AcGeMatrix3d> AcDbBlockReference::cellTransforms() const {
  assertReadEnabled();
  AcGePoint3d base = AcGePoint3d::kOrigin;
  if (auto* block = hostcad::db::peekLive<AcDbBlockTableRecord>(blockTableRecord())) base = block->origin();
  std::vector<AcGeMatrix3d> cells;
  std::size_t columns = static_cast<std::size_t>(std::max<int>(1, data_.columns));
  std::size_t rows = static_cast<std::size_t>(std::max<int>(1, data_.rows));
  // A file may ask for 32,767 by 32,767 cells: the first rows up to the limit are drawn.
  rows = std::min(rows, std::max<std::size_t>(1, kMostCells / columns));
  cells.reserve(std::min(columns, kMostCells) * rows);
  for (std::size_t row = 0; row < rows; ++row)
    for (std::size_t column = 0; column < columns && cells.size() < kMostCells; ++column)
      cells.push_back(cellTransform(static_cast<int>(column), static_cast<int>(row), base));
  return cells;
}

void AcDbBlockReference::drawAttributes(AcGiWorldDraw* mode) const {
  assertReadEnabled();
  if (const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(*this)) {
    if (const hostcad::db::Groups* kept = extras->findUnmodeled(subclass_))
      hostcad::db::drawAttributeRecords(*kept, database(), mode);
  }
}

Adesk::Boolean AcDbBlockReference::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  drawAttributes(mode);
  NestingGuard guard;
  if (guard.tooDeep()) return Adesk::kTrue;
  AcDbObjectId block = blockTableRecord();
  AcGiSubEntityTraits& traits = mode->subEntityTraits();
  for (const AcGeMatrix3d& cell : cellTransforms()) {
    mode->geometry().pushModelTransform(cell);
    forEachEntity(block, [&](AcDbEntity& entity) {
      if (entity.visibility() == AcDb::kInvisible) return;
      traits.setTrueColor(entity.color());
      traits.setLineWeight(entity.lineWeight());
      traits.setLayer(entity.layerId());
      traits.setLineType(entity.linetypeId());
      entity.worldDraw(mode);
    });
    mode->geometry().popModelTransform();
  }
  traits.setTrueColor(color());
  traits.setLineWeight(lineWeight());
  traits.setLayer(layerId());
  traits.setLineType(linetypeId());
  return Adesk::kTrue;
}

void AcDbBlockReference::list() const {
  AcDbEntity::list();
  acutPrintf(
      u"\n  Block Name: \"%s\"\n  at point, X=%g  Y=%g  Z=%g\n  X scale factor: %g\n  Y scale factor: %g\n"
      u"  Z scale factor: %g\n  rotation angle: %g",
      data_.blockName.c_str(), data_.position.x, data_.position.y, data_.position.z, data_.xScale, data_.yScale,
      data_.zScale, data_.rotation * 180.0 / 3.141592653589793);
  if (data_.columns > 1 || data_.rows > 1)
    acutPrintf(u"\n  columns: %d  spacing %g\n  rows: %d  spacing %g", data_.columns, data_.columnSpacing, data_.rows,
               data_.rowSpacing);
}

Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  NestingGuard guard;
  if (guard.tooDeep()) return Acad::eInvalidExtents;
  AcDbObjectId block = blockTableRecord();
  for (const AcGeMatrix3d& cell : cellTransforms()) {
    forEachEntity(block, [&](AcDbEntity& entity) {
      AcDbExtents part;
      if (entity.getGeomExtents(part) != Acad::eOk || part.isEmpty()) return;
      part.transformBy(cell);
      extents.addExt(part);
    });
  }
  if (extents.isEmpty()) extents.addPoint(data_.position);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                     AcDbIntArray& geomIds) const {
  assertReadEnabled();
  if (mode == AcDb::kOsModeIns) {
    snapPoints.append(data_.position);
    return Acad::eOk;
  }
  NestingGuard guard;
  if (guard.tooDeep()) return Acad::eOk;
  // The block's own entities snap in block coordinates; their points come back to the world.
  AcDbObjectId block = blockTableRecord();
  for (const AcGeMatrix3d& cell : cellTransforms()) {
    AcGeMatrix3d toBlock = cell.inverse();
    AcGePoint3d pick = pickPoint, last = lastPoint;
    pick.transformBy(toBlock);
    last.transformBy(toBlock);
    forEachEntity(block, [&](AcDbEntity& entity) {
      AcGePoint3dArray found;
      entity.getOsnapPoints(mode, marker, pick, last, viewXform, found, geomIds);
      for (AcGePoint3d p : found) snapPoints.append(p.transformBy(cell));
    });
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(data_.position);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  for (int index : indices) {
    if (index == 0) return transformBy(AcGeMatrix3d::translation(offset));
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  double scale = xform.scale();
  AcGeVector3d along = hostcad::db::planeDirection(data_.normal, data_.rotation);
  AcGeVector3d side = data_.normal.crossProduct(along);
  AcGeVector3d normal = hostcad::db::transformedNormal(data_.normal, xform);
  along.transformBy(xform);
  side.transformBy(xform);
  // A mirror turns the block's y axis against the one its new normal and rotation give.
  bool mirrored = side.dotProduct(normal.crossProduct(along)) < 0;
  data_.position.transformBy(xform);
  data_.normal = normal;
  data_.rotation = hostcad::db::planeAngle(normal, along);
  data_.xScale *= scale;
  data_.yScale *= mirrored ? -scale : scale;
  data_.zScale *= scale;
  data_.columnSpacing *= scale;
  data_.rowSpacing *= mirrored ? -scale : scale;
  using hostcad::db::ObjectAccess;
  if (const auto* extras = ObjectAccess::extrasIfAny(*this); extras != nullptr && extras->findUnmodeled(subclass_))
    hostcad::db::transformAttributeRecords(ObjectAccess::extras(*this).unmodeledOf(subclass_), xform);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  filer->writeString(subclass_.c_str());
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, subclass_);
}

Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readWide(filer, subclass_); status != Acad::eOk) return status;
  if (subclass_ != kArraySubclass) subclass_ = kSubclass;
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  if (Acad::ErrorStatus status = hostcad::db::readKept(filer, *this, subclass_); status != Acad::eOk) return status;
  // A copy's records are records of their own: they need handles of their own.
  if (const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(*this);
      filer->filerType() == AcDb::kCopyFiler && extras != nullptr && extras->findUnmodeled(subclass_) != nullptr)
    hostcad::db::renewRecordHandles(hostcad::db::ObjectAccess::extras(*this).unmodeledOf(subclass_), filer->database());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, subclass_.c_str());
  Data inPlane = data_;
  inPlane.position = hostcad::db::worldToPlane(data_.normal, data_.position);
  hostcad::db::writeDxfFields<Data>(filer, inPlane, kFields);
  // The records that follow are owned by this entity, whichever it was copied from.
  const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(*this);
  const hostcad::db::Groups* kept = extras != nullptr ? extras->findUnmodeled(subclass_) : nullptr;
  if (kept == nullptr) return filer->filerStatus();
  return hostcad::db::writeGroups(filer, hostcad::db::ownedBy(*kept, objectId().handleValue()));
}

Acad::ErrorStatus AcDbBlockReference::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  subclass_ = filer->atSubclassData(kArraySubclass.c_str()) ? kArraySubclass : kSubclass;
  if (subclass_ == kSubclass) filer->atSubclassData(kSubclass.c_str());
  Acad::ErrorStatus status =
      hostcad::db::readDxfSection<Data>(filer, *this, subclass_, data_, kFields, isA() == desc());
  if (data_.normal.length() <= 1e-12) data_.normal = AcGeVector3d(0, 0, 1);
  data_.normal = data_.normal.normal();
  data_.position = hostcad::db::planeToWorld(data_.normal, data_.position);
  return status;
}
