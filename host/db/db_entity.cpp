#include "cad/db_entity.h"

#include "cad/ed_output.h"
#include "rx/class_members.h"

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;

HOSTCAD_DEFINE_MEMBERS(AcDbEntity, AcDbObject)

Adesk::Boolean AcDbEntity::worldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }

void AcDbEntity::list() const { acutPrintf(u"\n%s", isA()->name()); }

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer) { return AcDbObject::dwgInFields(filer); }
Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const { return AcDbObject::dwgOutFields(filer); }
Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer) { return AcDbObject::dxfInFields(filer); }
Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const { return AcDbObject::dxfOutFields(filer); }

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  entity = nullptr;
  AcDbObject* object = nullptr;
  if (Acad::ErrorStatus status = acdbOpenAcDbObject(object, id, mode, openErased); status != Acad::eOk) return status;
  entity = AcDbEntity::cast(object);
  if (entity == nullptr) {
    object->close();
    return Acad::eNotAnEntity;
  }
  return Acad::eOk;
}
