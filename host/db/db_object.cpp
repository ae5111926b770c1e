#include "cad/db_object.h"

#include <cstdio>
#include <string>

#include "cad/database.h"
#include "cad/ed_output.h"
#include "db/database_state.h"
#include "db/object_access.h"
#include "db/owned_objects.h"
#include "db/undo_log.h"
#include "rx/class_members.h"
#include "rx/rx_trace.h"

const AcDbObjectId AcDbObjectId::kNull;

bool AcDbObjectId::isErased() const { return slot_ != nullptr && slot_->erased; }
AcDbDatabase* AcDbObjectId::database() const { return slot_ != nullptr ? slot_->database : nullptr; }
AcDbHandle AcDbObjectId::handle() const { return AcDbHandle::fromValue(slot_ != nullptr ? slot_->handle : 0); }

namespace hostcad::db {

void ObjectAccess::attach(ObjectSlot& slot, AcDbObject* object) {
  // A slot is listed once, at its first attach, so an object put back after detach keeps its old
  // place in the order.
  if (!slot.ordered && slot.database != nullptr) {
    DatabaseState::of(*slot.database).order.push_back(&slot);
    slot.ordered = true;
  }
  object->slot_ = &slot;
  object->openMode_ = AcDb::kForWrite;
  object->open_ = true;
  object->readers_ = 0;
  // The slot owns the object from here on, and reset destroys a different object it still held;
  // detach that one first if it must live on.
  slot.object.reset(object);
}

AcDbObject* ObjectAccess::detach(ObjectSlot& slot) {
  // Ownership passes to the caller. The slot stays with its handle, and opening its id gives
  // ePermanentlyErased while it is empty.
  AcDbObject* object = slot.object.release();
  if (object != nullptr) object->slot_ = nullptr;
  return object;
}

ObjectExtras& ObjectAccess::extras(AcDbObject& object) {
  // Made on first use, so objects without extras carry only a null pointer. That is why
  // extensionDictionary() tests extras_ first.
  if (!object.extras_) object.extras_ = std::make_unique<ObjectExtras>();
  return *object.extras_;
}

}  // namespace hostcad::db

AcDbObject::AcDbObject() = default;
AcDbObject::~AcDbObject() = default;

HOSTCAD_DEFINE_MEMBERS(AcDbObject, AcRxObject)

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(slot_); }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId owner) {
  ownerId_ = owner;
  modified_ = true;
  return Acad::eOk;
}

void AcDbObject::getAcDbHandle(AcDbHandle& handle) const { handle = objectId().handle(); }

AcDbDatabase* AcDbObject::database() const { return slot_ != nullptr ? slot_->database : nullptr; }

namespace {

// An object in a trace (HOSTCAD_TRACE=db): its handle, as LIST shows it.
std::string handleName(const hostcad::db::ObjectSlot* slot) {
  if (slot == nullptr) return "no object";
  char text[24];
  std::snprintf(text, sizeof text, "handle %llX", static_cast<unsigned long long>(slot->handle));
  return text;
}

}  // namespace

Acad::ErrorStatus AcDbObject::close() {
  platform::trace::Scope trace(hostcad::rx::tracedFromModule(platform::trace::Channel::db, __builtin_return_address(0)),
                               platform::trace::Channel::db, "AcDbObject::close", handleName(slot_));
  if (slot_ == nullptr) return trace.done(Acad::eNotInDatabase, hostcad::rx::statusName);
  if (!open_) return trace.done(Acad::eNotApplicable, hostcad::rx::statusName);
  Acad::ErrorStatus status = subClose();
  if (openMode_ == AcDb::kForRead && --readers_ > 0) return trace.done(status, hostcad::rx::statusName);
  if (modified_ && slot_->database != nullptr) hostcad::db::DatabaseState::of(*slot_->database).noteChange();
  modified_ = false;
  readers_ = 0;
  open_ = false;
  notifying_ = false;
  return trace.done(status, hostcad::rx::statusName);
}

Acad::ErrorStatus AcDbObject::erase(Adesk::Boolean erasing) {
  platform::trace::Scope trace(hostcad::rx::tracedFromModule(platform::trace::Channel::db, __builtin_return_address(0)),
                               platform::trace::Channel::db, "AcDbObject::erase", handleName(slot_), erasing);
  if (slot_ == nullptr) return trace.done(Acad::eNotInDatabase, hostcad::rx::statusName);
  if (!isWriteEnabled()) return trace.done(Acad::eNotOpenForWrite, hostcad::rx::statusName);
  if (slot_->erased == erasing)
    return trace.done(erasing ? Acad::eWasErased : Acad::eWasNotErased, hostcad::rx::statusName);
  Acad::ErrorStatus status = subErase(erasing);
  if (status != Acad::eOk) return trace.done(status, hostcad::rx::statusName);
  hostcad::db::UndoLog::recordErase(*this, erasing);
  slot_->erased = erasing;
  modified_ = true;
  hostcad::db::eraseOwnedObjects(*this, erasing);
  return trace.done(Acad::eOk, hostcad::rx::statusName);
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (!open_) return Acad::eNotApplicable;
  if (openMode_ == AcDb::kForWrite) return Acad::eWasOpenForWrite;
  // The caller's own opening counts as one reader, so the upgrade works only when nobody else is
  // reading.
  if (readers_ > 1) return Acad::eWasOpenForRead;
  if (slot_ != nullptr) hostcad::db::UndoLog::recordOpenForWrite(*this);
  openMode_ = AcDb::kForWrite;
  readers_ = 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (!open_ || openMode_ != AcDb::kForWrite) return Acad::eNotOpenForWrite;
  openMode_ = AcDb::kForRead;
  // The modified flag is left alone, so changes made before the downgrade are still counted at the
  // final close.
  readers_ = 1;
  return Acad::eOk;
}

bool AcDbObject::isErased() const { return slot_ != nullptr && slot_->erased; }
bool AcDbObject::isReadEnabled() const { return open_; }
bool AcDbObject::isWriteEnabled() const { return open_ && openMode_ == AcDb::kForWrite; }

void AcDbObject::assertReadEnabled() const {
  if (!isReadEnabled()) acutPrintf(u"\nhostcad: an object was used without being open");
}

// This reports but returns nothing, so a setter that calls it carries on and stores its value
// either way.
void AcDbObject::assertWriteEnabled(Adesk::Boolean, Adesk::Boolean recordModified) {
  if (!isWriteEnabled()) {
    acutPrintf(u"\nhostcad: an object was changed without being open for write");
    return;
  }
  if (recordModified) modified_ = true;
}

void AcDbObject::assertNotifyEnabled() const {
  if (!isNotifyEnabled()) acutPrintf(u"\nhostcad: an object was notified without being open for notify");
}

AcDbObjectId AcDbObject::extensionDictionary() const {
  return extras_ ? extras_->extensionDictionary : AcDbObjectId::kNull;
}

Acad::ErrorStatus AcDbObject::subOpen(AcDb::OpenMode) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subClose() { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subErase(Adesk::Boolean) { return Acad::eOk; }

namespace {

// More readers than this at once is taken for a leak of openings.
constexpr int kMaxReaders = 256;

}  // namespace

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  platform::trace::Scope trace(hostcad::rx::tracedFromModule(platform::trace::Channel::db, __builtin_return_address(0)),
                               platform::trace::Channel::db, "acdbOpenAcDbObject", handleName(id.slot()), mode,
                               openErased);
  object = nullptr;
  hostcad::db::ObjectSlot* slot = id.slot();
  if (slot == nullptr) return trace.done(Acad::eNullObjectId, hostcad::rx::statusName);
  if (!slot->object) return trace.done(Acad::ePermanentlyErased, hostcad::rx::statusName);
  if (slot->erased && !openErased) return trace.done(Acad::eWasErased, hostcad::rx::statusName);
  AcDbObject* target = slot->object.get();
  if (target->open_) {
    if (target->notifying_ && mode != AcDb::kForRead)
      return trace.done(Acad::eWasOpenForNotify, hostcad::rx::statusName);
    if (target->openMode_ == AcDb::kForWrite) return trace.done(Acad::eWasOpenForWrite, hostcad::rx::statusName);
    if (mode == AcDb::kForWrite) return trace.done(Acad::eWasOpenForRead, hostcad::rx::statusName);
    if (target->readers_ >= kMaxReaders) return trace.done(Acad::eAtMaxReaders, hostcad::rx::statusName);
  }
  if (Acad::ErrorStatus status = target->subOpen(mode); status != Acad::eOk)
    return trace.done(status, hostcad::rx::statusName);
  if (mode == AcDb::kForWrite) hostcad::db::UndoLog::recordOpenForWrite(*target);
  if (mode == AcDb::kForWrite) {
    target->readers_ = 0;
    target->openMode_ = AcDb::kForWrite;
  } else {
    target->readers_ = target->open_ ? target->readers_ + 1 : 1;
    target->openMode_ = AcDb::kForRead;
    target->notifying_ = mode == AcDb::kForNotify;
  }
  target->open_ = true;
  object = target;
  return trace.done(Acad::eOk, hostcad::rx::statusName);
}
