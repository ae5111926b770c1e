#include "cad/db_dictionary.h"

#include "cad/database.h"
#include "db/db_class.h"
#include "db/field_table.h"
#include "db/object_access.h"
#include "text/utf.h"

using hostcad::db::ObjectAccess;

namespace {

// Marks the class's part in DXF and is passed to the kept-data helpers, so the reading and writing
// sides have to use the same string.
const std::u16string kSubclass = u"AcDbDictionary";

// Valid only for items that carry an object id, since resval is a union and other groups fill
// different members of it.
AcDbObjectId idOf(const resbuf& item) {
  return AcDbObjectId(reinterpret_cast<hostcad::db::ObjectSlot*>(item.resval.rlname[0]));
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbDictionary, AcDbObject, ACRX_T("DICTIONARY"))

AcDbDictionary::AcDbDictionary() = default;
AcDbDictionary::~AcDbDictionary() = default;

// The object pointer is cleared first, so a failed lookup leaves it null rather than stale.
Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* name, AcDbObject*& object, AcDb::OpenMode mode) const {
  object = nullptr;
  AcDbObjectId id;
  if (Acad::ErrorStatus status = getAt(name, id); status != Acad::eOk) return status;
  return acdbOpenAcDbObject(object, id, mode);
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* name, AcDbObjectId& id) const {
  assertReadEnabled();
  id = AcDbObjectId::kNull;
  if (name == nullptr) return Acad::eInvalidKey;
  for (const auto& [key, entry] : entries_) {
    // An erased match does not end the search, so a live entry of the same name further on is
    // still found.
    if (platform::equalsNoCase(key, name) && !entry.isErased()) {
      id = entry;
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

bool AcDbDictionary::has(const ACHAR* name) const {
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}

// Compares ids alone and does not test for erasure, so an entry whose object is erased still
// counts here, while the lookup by name passes over it.
bool AcDbDictionary::has(AcDbObjectId id) const {
  for (const auto& entry : entries_) {
    if (entry.second == id) return true;
  }
  return false;
}

// Can be smaller than the length of the list, because erased entries remain in it.
Adesk::UInt32 AcDbDictionary::numEntries() const {
  Adesk::UInt32 count = 0;
  for (const auto& entry : entries_) count += entry.second.isErased() ? 0 : 1;
  return count;
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* name, AcDbObject* object, AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  if (name == nullptr || name[0] == 0) return Acad::eInvalidKey;
  if (object == nullptr) return Acad::eNullObjectPointer;
  // Tested before the object is added, so a dictionary not open for write turns the call down
  // without putting the object into the database.
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // A new object joins the dictionary's database and is owned by the dictionary. One already in a
  // database keeps its owner and only has its id entered.
  if (object->isNewObject()) {
    if (database() == nullptr) return Acad::eNoDatabase;
    if (Acad::ErrorStatus status = database()->addAcDbObject(id, object); status != Acad::eOk) return status;
    ObjectAccess::setOwner(*object, objectId());
  } else {
    id = object->objectId();
  }
  return setAt(name, id);
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* name, AcDbObjectId id) {
  if (name == nullptr || name[0] == 0) return Acad::eInvalidKey;
  if (id.isNull()) return Acad::eNullObjectId;
  assertWriteEnabled();
  // A match in any case is overwritten in place and keeps its position and its old spelling:
  // setting "abc" over "ABC" leaves the key "ABC". Erased entries match too, so their place is
  // used again.
  for (auto& [key, entry] : entries_) {
    if (platform::equalsNoCase(key, name)) {
      entry = id;
      return Acad::eOk;
    }
  }
  entries_.emplace_back(name, id);
  return Acad::eOk;
}

// Takes out only the entry; the object it named is not erased.
Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* name) {
  if (name == nullptr) return Acad::eInvalidKey;
  assertWriteEnabled();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (platform::equalsNoCase(it->first, name)) {
      entries_.erase(it);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

// The iterator gets a copy of the live entries, so later changes to the dictionary do not disturb
// a walk in progress. The caller deletes it.
AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
  Entries live;
  for (const auto& entry : entries_) {
    if (!entry.second.isErased()) live.push_back(entry);
  }
  return new AcDbDictionaryIterator(std::move(live));
}

void AcDbDictionary::setTreatElementsAsHard(bool hard) {
  assertWriteEnabled();
  hardOwner_ = hard;
}

Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
  bool keepErased = filer->filerType() != AcDb::kFileFiler;
  Adesk::UInt32 count = 0;
  // This test must agree with the one in the writing loop, or the count would not match the
  // entries that follow. With three entries, one of them erased, a file gets a count of 2 and
  // other filers get 3.
  for (const auto& entry : entries_) count += keepErased || !entry.second.isErased() ? 1 : 0;
  filer->writeUInt32(count);
  for (const auto& [key, entry] : entries_) {
    if (!keepErased && entry.isErased()) continue;
    filer->writeString(key.c_str());
    filer->writeSoftOwnershipId(entry);
  }
  // Id translation is concerned only with the ids, so the flags are left out. dwgInFields stops at
  // the same point.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  filer->writeBool(hardOwner_);
  filer->writeInt16(mergeStyle_);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
  Adesk::UInt32 count = 0;
  if (Acad::ErrorStatus status = filer->readUInt32(&count); status != Acad::eOk) return status;
  // Entries are gathered aside and moved in once all are read, so a failure partway leaves the old
  // list in place.
  Entries entries;
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    std::u16string key;
    AcDbSoftOwnershipId entry;
    hostcad::db::readWide(filer, key);
    // Checked in each round, so a read error ends the loop whatever the count says.
    if (Acad::ErrorStatus status = filer->readSoftOwnershipId(&entry); status != Acad::eOk) return status;
    entries.emplace_back(std::move(key), entry);
  }
  entries_ = std::move(entries);
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  filer->readBool(&hardOwner_);
  if (Acad::ErrorStatus status = filer->readInt16(&mergeStyle_); status != Acad::eOk) return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  // Group 280 is written only for hard ownership. The flag also decides whether each entry goes
  // out with the hard (360) or the soft (350) ownership code.
  if (hardOwner_) filer->writeInt16(static_cast<AcDb::DxfCode>(280), 1);
  filer->writeInt16(static_cast<AcDb::DxfCode>(281), mergeStyle_);
  for (const auto& [key, entry] : entries_) {
    if (entry.isErased()) continue;
    filer->writeString(AcDb::kDxfXTextString, key.c_str());
    filer->writeObjectId(hardOwner_ ? AcDb::kDxfHardOwnershipId : AcDb::kDxfSoftOwnershipId, entry);
  }
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbDictionary::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  entries_.clear();
  std::u16string pendingName;
  return hostcad::db::readDxfPart(filer, *this, kSubclass, isA() == desc(), [&](const resbuf& item) {
    switch (item.restype) {
      case 280:
        hardOwner_ = item.resval.rint != 0;
        return true;
      case 281:
        mergeStyle_ = item.resval.rint;
        return true;
      case 3:
        pendingName = item.resval.rstring != nullptr ? item.resval.rstring : u"";
        return true;
      case 350:
      case 360:
        if (item.restype == 360) hardOwner_ = true;
        entries_.emplace_back(pendingName, idOf(item));
        return true;
      default:
        return false;
    }
  });
}

AcDbDictionaryIterator::AcDbDictionaryIterator(AcDbDictionary::Entries entries) : entries_(std::move(entries)) {}
AcDbDictionaryIterator::~AcDbDictionaryIterator() = default;
bool AcDbDictionaryIterator::done() const { return index_ >= entries_.size(); }
bool AcDbDictionaryIterator::next() {
  if (!done()) ++index_;
  return !done();
}
const ACHAR* AcDbDictionaryIterator::name() const { return done() ? nullptr : entries_[index_].first.c_str(); }
AcDbObjectId AcDbDictionaryIterator::objectId() const { return done() ? AcDbObjectId::kNull : entries_[index_].second; }
Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& object, AcDb::OpenMode mode) const {
  object = nullptr;
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenAcDbObject(object, entries_[index_].second, mode);
}
