// Application names: every application that attaches extended data registers its name here.
#pragma once

#include "cad/db_symbol_table.h"

// Gives registered application names their own record and table classes, adding no fields to the
// name and flags the base record keeps. Both classes override the base hooks for their own type.
class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbRegAppTableRecord();
  ~AcDbRegAppTableRecord() override;
  ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

using AcDbRegAppTableIterator = AcDbTypedSymbolTableIterator<AcDbRegAppTableRecord>;

class AcDbRegAppTable : public AcDbSymbolTable {
 public:
  AcDbRegAppTable();
  ~AcDbRegAppTable() override;
  ACRX_DECLARE_MEMBERS(AcDbRegAppTable);
  // The base lookup opens the record first; if the cast fails, it is closed again and
  // eNotThatKindOfClass comes back.
  HOSTCAD_TYPED_TABLE_MEMBERS(AcDbRegAppTableRecord, AcDbRegAppTableIterator)

 protected:
  AcRxClass* recordClass() const override;
};
