// Entities: the objects that have graphics and stand in a space of the drawing.
#pragma once

#include "cad/db_object.h"

class AcGiWorldDraw;

class AcDbEntity : public AcDbObject {
 public:
  ~AcDbEntity() override;
  ACRX_DECLARE_MEMBERS(AcDbEntity);

  AcDbObjectId blockId() const { return ownerId(); }

  virtual Adesk::Boolean worldDraw(AcGiWorldDraw* mode);
  virtual void list() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbEntity();
};

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
