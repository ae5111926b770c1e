#include "cad/db_object.h"

#include "cad/ed_output.h"
#include "db/object_slot.h"
#include "rx/class_members.h"

const AcDbObjectId AcDbObjectId::kNull;

bool AcDbObjectId::isErased() const { return slot_ != nullptr && slot_->erased; }
AcDbDatabase* AcDbObjectId::database() const { return slot_ != nullptr ? slot_->database : nullptr; }
std::uint64_t AcDbObjectId::handleValue() const { return slot_ != nullptr ? slot_->handle : 0; }

AcDbObject::AcDbObject() = default;
AcDbObject::~AcDbObject() = default;

HOSTCAD_DEFINE_MEMBERS(AcDbObject, AcRxObject)

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(slot_); }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId owner) {
  ownerId_ = owner;
  return Acad::eOk;
}

AcDbDatabase* AcDbObject::database() const { return slot_ != nullptr ? slot_->database : nullptr; }

Acad::ErrorStatus AcDbObject::close() {
  if (slot_ == nullptr) return Acad::eNotInDatabase;
  if (!open_) return Acad::eNotApplicable;
  Acad::ErrorStatus status = subClose();
  if (openMode_ == AcDb::kForRead && --readers_ > 0) return status;
  readers_ = 0;
  open_ = false;
  return status;
}

Acad::ErrorStatus AcDbObject::erase(Adesk::Boolean erasing) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (slot_ != nullptr && slot_->erased == erasing) return erasing ? Acad::eWasErased : Acad::eWasNotErased;
  Acad::ErrorStatus status = subErase(erasing);
  if (status == Acad::eOk && slot_ != nullptr) slot_->erased = erasing;
  return status;
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (!open_) return Acad::eNotApplicable;
  if (openMode_ == AcDb::kForWrite) return Acad::eWasOpenForWrite;
  if (readers_ > 1) return Acad::eWasOpenForRead;
  openMode_ = AcDb::kForWrite;
  readers_ = 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (!open_ || openMode_ != AcDb::kForWrite) return Acad::eNotOpenForWrite;
  openMode_ = AcDb::kForRead;
  readers_ = 1;
  return Acad::eOk;
}

bool AcDbObject::isErased() const { return slot_ != nullptr && slot_->erased; }
bool AcDbObject::isReadEnabled() const { return open_; }
bool AcDbObject::isWriteEnabled() const { return open_ && openMode_ == AcDb::kForWrite; }

void AcDbObject::assertReadEnabled() const {
  if (!isReadEnabled()) acutPrintf(u"\nhostcad: an object was used without being open");
}

void AcDbObject::assertWriteEnabled(Adesk::Boolean, Adesk::Boolean) {
  if (!isWriteEnabled()) acutPrintf(u"\nhostcad: an object was changed without being open for write");
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler*) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler*) const { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler*) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler*) const { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subOpen(AcDb::OpenMode) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subClose() { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subErase(Adesk::Boolean) { return Acad::eOk; }

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  object = nullptr;
  hostcad::db::ObjectSlot* slot = id.slot();
  if (slot == nullptr) return Acad::eNullObjectId;
  if (!slot->object) return Acad::ePermanentlyErased;
  if (slot->erased && !openErased) return Acad::eWasErased;
  AcDbObject* target = slot->object.get();
  if (target->open_) {
    if (target->openMode_ == AcDb::kForWrite) return Acad::eWasOpenForWrite;
    if (mode == AcDb::kForWrite) return Acad::eWasOpenForRead;
  }
  if (Acad::ErrorStatus status = target->subOpen(mode); status != Acad::eOk) return status;
  if (mode == AcDb::kForRead) {
    target->readers_ = target->open_ ? target->readers_ + 1 : 1;
  } else {
    target->readers_ = 0;
  }
  target->openMode_ = mode == AcDb::kForNotify ? AcDb::kForRead : mode;
  target->open_ = true;
  object = target;
  return Acad::eOk;
}
