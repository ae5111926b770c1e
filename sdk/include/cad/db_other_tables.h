// The named views, user coordinate systems and dimension styles. The host keeps their
// records whole without giving them operations of their own.
#pragma once

#include "cad/db_symbol_table.h"

// Lets three kinds of named record pass through a drawing as distinct classes, each with a table
// of its own. The record classes declare no fields or accessors and differ from their base in the
// four filer overrides, so what is filed for them is held outside these declarations. Each table
// overrides recordClass() to give the base the class of its records.
class AcDbViewTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbViewTableRecord();
  ~AcDbViewTableRecord() override;
  ACRX_DECLARE_MEMBERS(AcDbViewTableRecord);

  // Reading and writing have to take the same items in the same order, because DWG data carries no
  // group codes to find a field by.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

class AcDbUCSTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbUCSTableRecord();
  ~AcDbUCSTableRecord() override;
  ACRX_DECLARE_MEMBERS(AcDbUCSTableRecord);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbDimStyleTableRecord();
  ~AcDbDimStyleTableRecord() override;
  ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

// Unlike AcDbLayerTable, this has no typed members or iterator, so callers work through the base
// table's interface and cast records where they need the exact class.
class AcDbViewTable : public AcDbSymbolTable {
 public:
  AcDbViewTable();
  ~AcDbViewTable() override;
  ACRX_DECLARE_MEMBERS(AcDbViewTable);

 protected:
  AcRxClass* recordClass() const override;
};

class AcDbUCSTable : public AcDbSymbolTable {
 public:
  AcDbUCSTable();
  ~AcDbUCSTable() override;
  ACRX_DECLARE_MEMBERS(AcDbUCSTable);

 protected:
  AcRxClass* recordClass() const override;
};

class AcDbDimStyleTable : public AcDbSymbolTable {
 public:
  AcDbDimStyleTable();
  ~AcDbDimStyleTable() override;
  ACRX_DECLARE_MEMBERS(AcDbDimStyleTable);

 protected:
  AcRxClass* recordClass() const override;
};
