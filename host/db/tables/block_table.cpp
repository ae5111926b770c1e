#include "cad/db_block_table.h"

#include "cad/database.h"
#include "db/block_markers.h"
#include "db/db_class.h"
#include "db/field_table.h"
#include "db/object_access.h"
#include "db/undo_log.h"
#include "rx/rx_trace.h"
#include "text/utf.h"

using hostcad::db::ObjectAccess;

namespace {

// The marker in DXF and also the key under which kept data is written and read, so the filing
// methods must agree on it.
const std::u16string kSubclass = u"AcDbBlockTableRecord";

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, ACRX_T("BLOCK_RECORD"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbBlockTable, AcDbSymbolTable, nullptr)

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
  platform::trace::Scope trace(hostcad::rx::tracedFromModule(platform::trace::Channel::db, __builtin_return_address(0)),
                               platform::trace::Channel::db, "AcDbBlockTableRecord::appendAcDbEntity", entity);
  AcDbObjectId id;
  return trace.done(appendAcDbEntity(id, entity), hostcad::rx::statusName);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
  platform::trace::Scope trace(hostcad::rx::tracedFromModule(platform::trace::Channel::db, __builtin_return_address(0)),
                               platform::trace::Channel::db, "AcDbBlockTableRecord::appendAcDbEntity", entity);
  id = AcDbObjectId::kNull;
  if (entity == nullptr) return trace.done(Acad::eNullEntityPointer, hostcad::rx::statusName);
  if (!isWriteEnabled()) return trace.done(Acad::eNotOpenForWrite, hostcad::rx::statusName);
  AcDbDatabase* db = database();
  if (db == nullptr) return trace.done(Acad::eNoDatabase, hostcad::rx::statusName);
  if (!entity->isNewObject()) return trace.done(Acad::eAlreadyInDb, hostcad::rx::statusName);
  // An entity made without a layer or linetype stands on the current ones.
  if (entity->layerId().isNull()) entity->setLayer(!db->clayer().isNull() ? db->clayer() : db->layerZero());
  if (entity->linetypeId().isNull())
    entity->setLinetype(!db->celtype().isNull() ? db->celtype() : db->byLayerLinetype());
  if (Acad::ErrorStatus status = db->addAcDbObject(id, entity); status != Acad::eOk)
    return trace.done(status, hostcad::rx::statusName);
  ObjectAccess::setOwner(*entity, objectId());
  assertWriteEnabled();
  entities_.push_back(id);
  return trace.done(Acad::eOk, hostcad::rx::statusName);
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
  // The iterator gets a copy of the list, so entities appended later do not show up in it and
  // cannot upset its index. The caller deletes the iterator.
  iterator = new AcDbBlockTableRecordIterator(entities_, skipDeleted);
  iterator->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin) {
  assertWriteEnabled();
  origin_ = origin;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* comments) {
  assertWriteEnabled();
  // Null clears the comments.
  comments_ = comments != nullptr ? comments : u"";
  return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const {
  // A layout id settles it; without one the name decides. Model space must match in full, while
  // paper space needs only its first 12 characters, so that *Paper_Space0 counts too.
  if (!layoutId_.isNull()) return true;
  std::u16string_view n = name();
  return platform::equalsNoCase(n, ACDB_MODEL_SPACE) ||
         (n.size() >= 12 && platform::equalsNoCase(n.substr(0, 12), ACDB_PAPER_SPACE));
}

Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId layout) {
  assertWriteEnabled();
  layoutId_ = layout;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) return status;
  filer->writeSoftPointerId(layoutId_);
  filer->writeHardOwnershipId(blockBegin_);
  filer->writeHardOwnershipId(blockEnd_);
  Adesk::UInt32 live = 0;
  // With five entities of which two are erased, a drawing file gets the count 3 and three ids;
  // other filers get 3, then 2, then all five ids in list order.
  for (AcDbObjectId entity : entities_) live += entity.isErased() ? 0 : 1;
  filer->writeUInt32(live);
  // Erased entities are not part of a saved drawing; copies and undo records keep them.
  bool keepErased = filer->filerType() != AcDb::kFileFiler;
  if (keepErased) filer->writeUInt32(static_cast<Adesk::UInt32>(entities_.size() - live));
  for (AcDbObjectId entity : entities_) {
    if (keepErased || !entity.isErased()) filer->writeHardOwnershipId(entity);
  }
  // The id lists are complete at this point, and dwgInFields must leave at the same one.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  filer->writePoint3d(origin_);
  filer->writeString(comments_.c_str());
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) return status;
  // The ids are read into locals and stored only once all have arrived, so a read that fails among
  // them leaves the block's list as it was.
  AcDbSoftPointerId layout;
  AcDbHardOwnershipId begin;
  AcDbHardOwnershipId end;
  Adesk::UInt32 count = 0;
  Adesk::UInt32 erased = 0;
  filer->readSoftPointerId(&layout);
  filer->readHardOwnershipId(&begin);
  filer->readHardOwnershipId(&end);
  filer->readUInt32(&count);
  // Must match the writer's test for keeping erased entities, or the second count would be taken
  // for part of an id.
  if (filer->filerType() != AcDb::kFileFiler) filer->readUInt32(&erased);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  std::vector<AcDbObjectId> entities;
  // The sum is made in 64 bits because two 32-bit counts can exceed 32 bits. The list grows by one
  // id per successful read, so a false count does not reserve memory in advance.
  for (std::uint64_t i = 0; i < std::uint64_t{count} + erased; ++i) {
    AcDbHardOwnershipId entity;
    if (Acad::ErrorStatus status = filer->readHardOwnershipId(&entity); status != Acad::eOk) return status;
    entities.push_back(entity);
  }
  layoutId_ = layout;
  blockBegin_ = begin;
  blockEnd_ = end;
  entities_ = std::move(entities);
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  // From here values go straight into the record, after the ids have been stored; a failure now
  // leaves the new ids in place.
  filer->readPoint3d(&origin_);
  if (Acad::ErrorStatus status = hostcad::db::readWide(filer, comments_); status != Acad::eOk) return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfOutFields(filer); status != Acad::eOk) return status;
  // The record's flags belong to the block's start marker; a group 70 here is the insert units.
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  filer->writeString(static_cast<AcDb::DxfCode>(2), name());
  // No group is written for a null layout, and on reading a missing 340 leaves layoutId_
  // untouched.
  if (!layoutId_.isNull()) filer->writeObjectId(AcDb::kDxfHardPointerId, layoutId_);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  // The handler returns true for a group it has taken; false leaves the group to readDxfPart.
  return hostcad::db::readDxfPart(filer, *this, kSubclass, true, [this](const resbuf& item) {
    if (item.restype == 2) {
      ObjectAccess::setName(*this, item.resval.rstring != nullptr ? item.resval.rstring : u"");
      return true;
    }
    if (item.restype == 340) {
      // An id is a pointer to a slot, carried here in rlname[0]. The layout may come later in the
      // file, so the id is stored without opening it.
      layoutId_ = AcDbObjectId(reinterpret_cast<hostcad::db::ObjectSlot*>(item.resval.rlname[0]));
      return true;
    }
    return false;
  });
}

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> entities, bool skipDeleted)
    : entities_(std::move(entities)), skipDeleted_(skipDeleted) {}

AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;

void AcDbBlockTableRecordIterator::skipErased(bool forward) {
  while (skipDeleted_ && !done() && entities_[static_cast<std::size_t>(index_)].isErased()) index_ += forward ? 1 : -1;
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  skipDeleted_ = skipDeleted;
  // On an empty list the index becomes 0 or -1, and done() is true for both.
  index_ = atBeginning ? 0 : static_cast<int>(entities_.size()) - 1;
  skipErased(atBeginning);
}

// The index may be -1 after stepping back past the start, so the size is cast to int to keep the
// comparison signed.
bool AcDbBlockTableRecordIterator::done() const { return index_ < 0 || index_ >= static_cast<int>(entities_.size()); }

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  skipDeleted_ = skipDeleted;
  // Moves at least one place. From index 0 of a list whose second entity is erased, a forward step
  // lands on 2 when skipping and on 1 when not.
  index_ += forward ? 1 : -1;
  skipErased(forward);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
  // Past either end the caller's id is left unchanged.
  if (done()) return Acad::eInvalidIndex;
  id = entities_[static_cast<std::size_t>(index_)];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErasedEntity) const {
  entity = nullptr;
  AcDbObjectId id;
  if (Acad::ErrorStatus status = getEntityId(id); status != Acad::eOk) return status;
  // openErasedEntity is separate from the iterator's own skipping: a walk that includes erased
  // entities needs it set to open them.
  return acdbOpenAcDbEntity(entity, id, mode, openErasedEntity);
}

AcDbBlockTable::AcDbBlockTable() = default;
AcDbBlockTable::~AcDbBlockTable() = default;
AcRxClass* AcDbBlockTable::recordClass() const { return AcDbBlockTableRecord::desc(); }
