// Symbol tables: the named records of a drawing (layers, linetypes, text styles, blocks,
// application names, viewports and views). Names compare without regard to case.
#pragma once

#include <string>
#include <vector>

#include "cad/db_object.h"

class AcDbSymbolTableIterator;

class AcDbSymbolTableRecord : public AcDbObject {
 public:
  ~AcDbSymbolTableRecord() override;
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

  // The name stays owned by the record.
  Acad::ErrorStatus getName(const ACHAR*& name) const;
  // A copy the caller releases with acdbFree.
  Acad::ErrorStatus getName(ACHAR*& name) const;
  const ACHAR* name() const { return name_.c_str(); }
  // A record in a table must keep a name no other record of the table has.
  virtual Acad::ErrorStatus setName(const ACHAR* name);
  // The standard flags (group 70): 16 dependent on an external reference, 32 resolved, 64
  // referenced; each table adds its own.
  Adesk::Int16 flags() const { return flags_; }
  void setFlags(Adesk::Int16 flags);
  bool isDependent() const { return (flags_ & 16) != 0; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbSymbolTableRecord();

 private:
  friend struct hostcad::db::ObjectAccess;
  std::u16string name_;
  Adesk::Int16 flags_ = 0;
};

class AcDbSymbolTable : public AcDbObject {
 public:
  ~AcDbSymbolTable() override;
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

  Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                          bool openErasedRecord = false) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord = false) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  // Takes a new record into the table and the table's database; the table must be open for
  // write and in a database. The record stays open for write.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* record);
  // The caller deletes the iterator.
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
  // Ids of the records in table order, erased ones included.
  const std::vector<AcDbObjectId>& recordIds() const { return records_; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbSymbolTable();
  // The class a record of this table must be.
  virtual AcRxClass* recordClass() const;

 private:
  friend struct hostcad::db::ObjectAccess;
  std::vector<AcDbObjectId> records_;
};

// Walks a table's records as they were when the iterator was made.
class AcDbSymbolTableIterator {
 public:
  explicit AcDbSymbolTableIterator(std::vector<AcDbObjectId> records, bool skipDeleted = true);
  virtual ~AcDbSymbolTableIterator();

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode, bool openErasedRecord = false) const;
  Acad::ErrorStatus seek(AcDbObjectId id);

 private:
  void skipErased(bool forward);
  std::vector<AcDbObjectId> records_;
  int index_ = 0;
  bool skipDeleted_ = true;
};

// The typed views of a table and of its iterator: the same operations with the record's class.
template <class Record>
class AcDbTypedSymbolTableIterator : public AcDbSymbolTableIterator {
 public:
  using AcDbSymbolTableIterator::AcDbSymbolTableIterator;
  using AcDbSymbolTableIterator::getRecord;
  Acad::ErrorStatus getRecord(Record*& record, AcDb::OpenMode mode, bool openErasedRecord = false) const {
    record = nullptr;
    AcDbSymbolTableRecord* base = nullptr;
    if (Acad::ErrorStatus status = AcDbSymbolTableIterator::getRecord(base, mode, openErasedRecord);
        status != Acad::eOk)
      return status;
    record = Record::cast(base);
    if (record != nullptr) return Acad::eOk;
    base->close();
    return Acad::eNotThatKindOfClass;
  }
};

#define HOSTCAD_TYPED_TABLE_MEMBERS(RECORD, ITERATOR)                                                             \
  using AcDbSymbolTable::getAt;                                                                                   \
  using AcDbSymbolTable::newIterator;                                                                             \
  Acad::ErrorStatus getAt(const ACHAR* name, RECORD*& record, AcDb::OpenMode mode, bool openErasedRecord = false) \
      const {                                                                                                     \
    record = nullptr;                                                                                             \
    AcDbSymbolTableRecord* base = nullptr;                                                                        \
    Acad::ErrorStatus status = AcDbSymbolTable::getAt(name, base, mode, openErasedRecord);                        \
    if (status != Acad::eOk) return status;                                                                       \
    record = RECORD::cast(base);                                                                                  \
    if (record != nullptr) return Acad::eOk;                                                                      \
    base->close();                                                                                                \
    return Acad::eNotThatKindOfClass;                                                                             \
  }                                                                                                               \
  Acad::ErrorStatus newIterator(ITERATOR*& iterator, bool atBeginning = true, bool skipDeleted = true) const {    \
    iterator = new ITERATOR(recordIds(), skipDeleted);                                                            \
    iterator->start(atBeginning, skipDeleted);                                                                    \
    return Acad::eOk;                                                                                             \
  }
