/*
 * Implements the base of the symbol tables: an ordered list of record ids with lookup by name,
 * adding, filing and iteration. Names are compared without regard to case, and erased records stay
 * in the list until a read replaces it, so lookups and iterators must decide whether to count
 * them. add is the gate that keeps live names unique and records of the right class. Iterators
 * work on their own copy of the list.
 */
#include "cad/db_symbol_table.h"

#include "cad/database.h"
#include "db/field_table.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "rx/class_members.h"
#include "text/utf.h"

using hostcad::db::ObjectAccess;

namespace {

const std::u16string kSubclass = u"AcDbSymbolTable";

// Scans in list order. A live match wins at once; the first erased match is remembered and
// returned only if no live one turns up. With an erased "Walls" followed by a live "walls", a
// search for "WALLS" gives the second, even when erased records are allowed.
AcDbObjectId findByName(const std::vector<AcDbObjectId>& records, const ACHAR* name, bool erasedToo) {
  if (name == nullptr) return AcDbObjectId::kNull;
  AcDbObjectId erasedMatch;
  for (AcDbObjectId id : records) {
    auto* record = hostcad::db::peek<AcDbSymbolTableRecord>(id);
    // An id whose record cannot be peeked at as a symbol table record is passed over.
    if (record == nullptr || !platform::equalsNoCase(record->name(), name)) continue;
    if (!id.isErased()) return id;
    if (erasedToo && erasedMatch.isNull()) erasedMatch = id;
  }
  return erasedMatch;
}

}  // namespace

AcDbSymbolTable::AcDbSymbolTable() = default;
AcDbSymbolTable::~AcDbSymbolTable() = default;

HOSTCAD_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)

AcRxClass* AcDbSymbolTable::recordClass() const { return AcDbSymbolTableRecord::desc(); }

// Finds the id by name, then opens it. The erased setting goes to both steps, since an erased
// record that was found must also be allowed to open.
Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                         bool openErasedRecord) const {
  // Cleared first, so a failed lookup or open leaves the caller with null.
  record = nullptr;
  AcDbObjectId id;
  if (Acad::ErrorStatus status = getAt(name, id, openErasedRecord); status != Acad::eOk) return status;
  AcDbObject* object = nullptr;
  if (Acad::ErrorStatus status = acdbOpenAcDbObject(object, id, mode, openErasedRecord); status != Acad::eOk)
    return status;
  record = AcDbSymbolTableRecord::cast(object);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord) const {
  assertReadEnabled();
  id = findByName(records_, name, getErasedRecord);
  return id.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

// Erased records do not count, so add can reuse the name of an erased one.
bool AcDbSymbolTable::has(const ACHAR* name) const { return !findByName(records_, name, false).isNull(); }

// True only if the id is in this table and not erased; an id belonging to another table gives
// false.
bool AcDbSymbolTable::has(AcDbObjectId id) const {
  for (AcDbObjectId record : records_) {
    if (record == id) return !id.isErased();
  }
  return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record) {
  AcDbObjectId id;
  return add(id, record);
}

// The checks run before anything is changed, and id stays null if one of them fails. The record
// must already have its name, be new, and match recordClass().
Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* record) {
  id = AcDbObjectId::kNull;
  if (record == nullptr) return Acad::eNullObjectPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (database() == nullptr) return Acad::eNoDatabase;
  if (!record->isNewObject()) return Acad::eAlreadyInDb;
  if (!record->isKindOf(recordClass())) return Acad::eNotThatKindOfClass;
  if (record->name()[0] == 0) return Acad::eInvalidSymbolTableName;
  if (has(record->name())) return Acad::eDuplicateRecordName;
  // The database assigns the id that the owner link and the list need, so this comes before both.
  if (Acad::ErrorStatus status = database()->addAcDbObject(id, record); status != Acad::eOk) return status;
  ObjectAccess::setOwner(*record, objectId());
  records_.push_back(id);
  assertWriteEnabled();
  return Acad::eOk;
}

// The caller owns the new iterator. It receives a copy of the list, so records added later do not
// show up in it.
Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
  iterator = new AcDbSymbolTableIterator(records_, skipDeleted);
  iterator->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
  // Erased records are not part of a saved drawing; copies and undo records keep them.
  bool keepErased = filer->filerType() != AcDb::kFileFiler;
  // The count must match the ids written below, so both loops use the same test. With three
  // records, one of them erased, a file gets 2 and the other filers get 3.
  Adesk::UInt32 count = 0;
  for (AcDbObjectId record : records_) count += keepErased || !record.isErased() ? 1 : 0;
  filer->writeUInt32(count);
  for (AcDbObjectId record : records_) {
    if (keepErased || !record.isErased()) filer->writeHardOwnershipId(record);
  }
  // The record ids have to go out before this return, because they are what id translation works
  // on.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
  Adesk::UInt32 count = 0;
  if (Acad::ErrorStatus status = filer->readUInt32(&count); status != Acad::eOk) return status;
  // Read into a local list, so a failed read leaves the table's current records in place.
  std::vector<AcDbObjectId> records;
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcDbHardOwnershipId record;
    if (Acad::ErrorStatus status = filer->readHardOwnershipId(&record); status != Acad::eOk) return status;
    records.push_back(record);
  }
  records_ = std::move(records);
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbSymbolTable::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  // DXF states how many records are live, so erased ones are left out of the count.
  Adesk::Int16 live = 0;
  for (AcDbObjectId record : records_) live = static_cast<Adesk::Int16>(live + (record.isErased() ? 0 : 1));
  filer->writeInt16(AcDb::kDxfInt16, live);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbSymbolTable::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  // The count follows from the records; the rest (a dimension style table's own part) is kept.
  return hostcad::db::readDxfPart(filer, *this, kSubclass, true, [](const resbuf& item) { return item.restype == 70; });
}

AcDbSymbolTableIterator::AcDbSymbolTableIterator(std::vector<AcDbObjectId> records, bool skipDeleted)
    : records_(std::move(records)), skipDeleted_(skipDeleted) {}

AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;

// Moves on in the direction of travel until a live record or the end. With the middle one of three
// records erased, index 1 becomes 2 going forward and 0 going back.
void AcDbSymbolTableIterator::skipErased(bool forward) {
  while (skipDeleted_ && !done() && records_[static_cast<std::size_t>(index_)].isErased()) index_ += forward ? 1 : -1;
}

// An empty list gives index 0 or -1, and done() is true for both. The erased setting given here
// replaces the constructor's.
void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  skipDeleted_ = skipDeleted;
  index_ = atBeginning ? 0 : static_cast<int>(records_.size()) - 1;
  skipErased(atBeginning);
}

// The size is cast to int because index_ can be -1, which an unsigned comparison would turn into a
// huge value.
bool AcDbSymbolTableIterator::done() const { return index_ < 0 || index_ >= static_cast<int>(records_.size()); }

// Moves by one, then past erased records in the same direction if skipDeleted asks for it.
void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  skipDeleted_ = skipDeleted;
  index_ += forward ? 1 : -1;
  skipErased(forward);
}

// Past either end it returns eInvalidIndex and leaves id unchanged.
Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = records_[static_cast<std::size_t>(index_)];
  return Acad::eOk;
}

// Resolves the current id first, so an iterator that is done reports eInvalidIndex without trying
// to open anything.
Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErasedRecord) const {
  record = nullptr;
  AcDbObjectId id;
  if (Acad::ErrorStatus status = getRecordId(id); status != Acad::eOk) return status;
  AcDbObject* object = nullptr;
  if (Acad::ErrorStatus status = acdbOpenAcDbObject(object, id, mode, openErasedRecord); status != Acad::eOk)
    return status;
  record = AcDbSymbolTableRecord::cast(object);
  return Acad::eOk;
}

// Goes to the id even if its record is erased, whatever the skip setting. If the id is not found,
// the position stays as it was.
Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i] == id) {
      index_ = static_cast<int>(i);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}
