// The objects that stand for the start and the end of a block definition in files (BLOCK
// and ENDBLK). The start carries the definition's name, flags, base point and description,
// which the block table record holds; both carry a layer and whatever else files gave them.
#pragma once

#include "cad/db_entity.h"

class AcDbBlockBegin : public AcDbEntity {
 public:
  AcDbBlockBegin();
  ~AcDbBlockBegin() override;
  ACRX_DECLARE_MEMBERS(AcDbBlockBegin);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

class AcDbBlockEnd : public AcDbEntity {
 public:
  AcDbBlockEnd();
  ~AcDbBlockEnd() override;
  ACRX_DECLARE_MEMBERS(AcDbBlockEnd);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};
