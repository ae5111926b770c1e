#include "cad/db_entity.h"

#include <cstring>

#include "cad/database.h"
#include "cad/db_symbol_table.h"
#include "cad/ed_output.h"
#include "cad/heap.h"
#include "cad/host_app_services.h"
#include "db/kept_header.h"
#include "db/symbol_lookup.h"
#include "rx/class_members.h"

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;

HOSTCAD_DEFINE_MEMBERS(AcDbEntity, AcDbObject)

namespace {

// An entity not yet in a database looks names up where its layer is, or in the working one.
AcDbDatabase* databaseFor(const AcDbEntity& entity) {
  if (AcDbDatabase* database = entity.database()) return database;
  if (AcDbDatabase* database = entity.layerId().database()) return database;
  return acdbHostApplicationServices()->workingDatabase();
}

// The caller owns the copy and frees it with acdbFree, as list() does. Null means a null id or a
// failed allocation. The size includes the closing zero: a name of 4 characters takes 5 units,
// which is 10 bytes.
ACHAR* copyName(AcDbObjectId record) {
  if (record.isNull()) return nullptr;
  std::u16string name = hostcad::db::recordName(record);
  auto* copy = static_cast<ACHAR*>(acdbAlloc((name.size() + 1) * sizeof(ACHAR)));
  if (copy != nullptr) std::memcpy(copy, name.c_str(), (name.size() + 1) * sizeof(ACHAR));
  return copy;
}

}  // namespace

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, Adesk::Boolean) {
  assertWriteEnabled();
  color_ = color;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, Adesk::Boolean) {
  // 0 means by block and 256 by layer, so both ends of the range are valid and 257 is the first
  // value refused.
  if (color > 256) return Acad::eInvalidInput;
  assertWriteEnabled();
  color_.setColorIndex(color);
  return Acad::eOk;
}

ACHAR* AcDbEntity::layer() const { return copyName(layerId_); }

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layer, bool) {
  if (layer.isNull()) return Acad::eNullObjectId;
  assertWriteEnabled();
  layerId_ = layer;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* layerName, bool doSubents) {
  AcDbDatabase* database = databaseFor(*this);
  // A null name is answered with the same status as a missing database, so eNoDatabase alone does
  // not tell the two apart.
  if (database == nullptr || layerName == nullptr) return Acad::eNoDatabase;
  AcDbObjectId layer = hostcad::db::findRecord(database->layerTableId(), layerName);
  if (layer.isNull()) return Acad::eKeyNotFound;
  return setLayer(layer, doSubents);
}

ACHAR* AcDbEntity::linetype() const { return copyName(linetypeId_); }

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId linetype, bool) {
  if (linetype.isNull()) return Acad::eNullObjectId;
  assertWriteEnabled();
  linetypeId_ = linetype;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* linetypeName, bool doSubents) {
  AcDbDatabase* database = databaseFor(*this);
  if (database == nullptr || linetypeName == nullptr) return Acad::eNoDatabase;
  AcDbObjectId linetype = hostcad::db::findRecord(database->linetypeTableId(), linetypeName);
  if (linetype.isNull()) return Acad::eKeyNotFound;
  return setLinetype(linetype, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, bool) {
  // NaN fails the comparison and is refused too.
  if (!(scale > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  linetypeScale_ = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight weight, bool) {
  // The three special weights are tested by name because they lie outside 0 to 211. Within that
  // range any whole number passes, such as 26, whether or not the enumeration names it.
  bool valid = weight == AcDb::kLnWtByLayer || weight == AcDb::kLnWtByBlock || weight == AcDb::kLnWtByLwDefault ||
               (weight >= 0 && weight <= 211);
  if (!valid) return Acad::eInvalidInput;
  assertWriteEnabled();
  lineWeight_ = weight;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, bool) {
  assertWriteEnabled();
  visibility_ = visibility;
  return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* database) {
  if (database == nullptr) database = databaseFor(*this);
  if (database == nullptr) return;
  layerId_ = !database->clayer().isNull() ? database->clayer() : database->layerZero();
  linetypeId_ = !database->celtype().isNull() ? database->celtype() : database->byLayerLinetype();
  color_ = database->cecolor();
  // The drawing's current linetype scale; LTSCALE still multiplies it when the entity is drawn.
  linetypeScale_ = hostcad::db::currentLinetypeScale(hostcad::db::DatabaseState::of(*database));
  lineWeight_ = AcDb::kLnWtByLayer;
  visibility_ = AcDb::kVisible;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other, bool) {
  if (other == nullptr) return Acad::eNullEntityPointer;
  assertWriteEnabled();
  color_ = other->color_;
  // The ids are copied as they stand, so they still point into the database of the other entity.
  layerId_ = other->layerId_;
  linetypeId_ = other->linetypeId_;
  linetypeScale_ = other->linetypeScale_;
  lineWeight_ = other->lineWeight_;
  visibility_ = other->visibility_;
  return Acad::eOk;
}

// True says that the drawing is complete, so no separate drawing for each viewport is needed.
Adesk::Boolean AcDbEntity::worldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }

void AcDbEntity::list() const {
  assertReadEnabled();
  ACHAR* layerName = layer();
  // Twenty characters hold the 16 hex digits of a 64-bit handle and the closing zero.
  ACHAR handle[20] = u"0";
  objectId().handle().getIntoAsciiBuffer(handle, 20);
  acutPrintf(u"\n%s  Layer: \"%s\"\n  Handle = %s", isA()->dxfName()[0] != 0 ? isA()->dxfName() : isA()->name(),
             layerName != nullptr ? layerName : u"", handle);
  acdbFree(layerName);
}

// The extents argument is left untouched, so callers have to look at the status before using it.
Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,
                                             const AcGeMatrix3d&, AcGePoint3dArray&, AcDbIntArray&) const {
  // Success with nothing added means that the entity has no snap points, which is not an error.
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const { return Acad::eOk; }

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }

Acad::ErrorStatus AcDbEntity::getStretchPoints(AcGePoint3dArray& stretchPoints) const {
  AcDbIntArray osnapModes;
  AcDbIntArray geomIds;
  return getGripPoints(stretchPoints, osnapModes, geomIds);
}

Acad::ErrorStatus AcDbEntity::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return moveGripPointsAt(indices, offset);
}

// A class that does not override this also gets eNotApplicable from getTransformedCopy, which
// relies on it.
Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const {
  entity = nullptr;
  AcRxObject* made = clone();
  auto* copy = AcDbEntity::cast(made);
  // The cast gives null both when clone() made nothing and when it made something other than an
  // entity; deleting a null pointer does nothing.
  if (copy == nullptr) {
    delete made;
    return Acad::eNotApplicable;
  }
  if (Acad::ErrorStatus status = copy->transformBy(xform); status != Acad::eOk) {
    delete copy;
    return status;
  }
  // Handed over only after the transform worked, so on failure the caller gets null and has
  // nothing to delete.
  entity = copy;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  entity = nullptr;
  AcDbObject* object = nullptr;
  if (Acad::ErrorStatus status = acdbOpenAcDbObject(object, id, mode, openErased); status != Acad::eOk) return status;
  entity = AcDbEntity::cast(object);
  if (entity == nullptr) {
    // The open succeeded, so it has to be undone here. Otherwise the object would stay open with
    // nobody left to close it, and later openings for write would fail.
    object->close();
    return Acad::eNotAnEntity;
  }
  return Acad::eOk;
}
