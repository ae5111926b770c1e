// The block table: model space, paper space and the block definitions, each a record that
// owns its entities in drawing order.
#pragma once

#include "cad/db_entity.h"
#include "cad/db_symbol_table.h"

class AcDbBlockTableRecordIterator;

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbBlockTableRecord();
  ~AcDbBlockTableRecord() override;
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);

  // Takes a new entity into the record and the record's database; the record must be open
  // for write. The entity stays open for write until the caller closes it.
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
  // The caller deletes the iterator.
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
  // Ids of the entities in drawing order, erased ones included.
  const std::vector<AcDbObjectId>& entityIds() const { return entities_; }

  AcGePoint3d origin() const { return origin_; }
  Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
  const ACHAR* comments() const { return comments_.c_str(); }
  Acad::ErrorStatus setComments(const ACHAR* comments);
  // Model space and the paper spaces are layouts; a block definition is not.
  bool isLayout() const;
  AcDbObjectId getLayoutId() const { return layoutId_; }
  Acad::ErrorStatus setLayoutId(AcDbObjectId layout);
  bool isAnonymous() const { return (flags() & 1) != 0; }
  bool hasAttributeDefinitions() const { return (flags() & 2) != 0; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  friend struct hostcad::db::ObjectAccess;
  std::vector<AcDbObjectId> entities_;
  AcGePoint3d origin_;
  std::u16string comments_;
  AcDbObjectId layoutId_;
  // The objects that stand for the start and the end of the definition in files.
  AcDbObjectId blockBegin_;
  AcDbObjectId blockEnd_;
};

class AcDbBlockTableRecordIterator {
 public:
  AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> entities, bool skipDeleted);
  ~AcDbBlockTableRecordIterator();

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode, bool openErasedEntity = false) const;

 private:
  void skipErased(bool forward);
  std::vector<AcDbObjectId> entities_;
  int index_ = 0;
  bool skipDeleted_ = true;
};

using AcDbBlockTableIterator = AcDbTypedSymbolTableIterator<AcDbBlockTableRecord>;

class AcDbBlockTable : public AcDbSymbolTable {
 public:
  AcDbBlockTable();
  ~AcDbBlockTable() override;
  ACRX_DECLARE_MEMBERS(AcDbBlockTable);
  HOSTCAD_TYPED_TABLE_MEMBERS(AcDbBlockTableRecord, AcDbBlockTableIterator)

 protected:
  AcRxClass* recordClass() const override;
};
