/*
 * Opens the current space for writing, appends an entity to it and closes both again, so neither
 * stays open whatever the outcome.
 */
#include "commands/current_space.h"

AcDbBlockTableRecord* openCurrentSpace(AcDb::OpenMode mode, AcDbDatabase* database) {
  if (database == nullptr) return nullptr;
  AcDbObject* object = nullptr;
  if (acdbOpenAcDbObject(object, database->currentSpaceId(), mode, false) != Acad::eOk) return nullptr;
  AcDbBlockTableRecord* space = AcDbBlockTableRecord::cast(object);
  // The object is already open here, and the caller only gets null, so nobody else could close it.
  if (space == nullptr) object->close();
  return space;
}

bool appendToCurrentSpace(AcDbDatabase* database, AcDbEntity* entity, AcDbObjectId& id, AcDbHandle& handle) {
  AcDbBlockTableRecord* space = openCurrentSpace(AcDb::kForWrite, database);
  if (space == nullptr) {
    delete entity;
    handle.setNull();
    return false;
  }
  if (space->appendAcDbEntity(id, entity) != Acad::eOk) {
    space->close();
    // The entity never became part of the database, so it is still ours to delete.
    delete entity;
    handle.setValue(0, 0);
    return false;
  }
  // The handle is assigned when the entity joins the database, so it can only be read after the
  // append.
  entity->getAcDbHandle(handle);
  space->close();
  entity->close();
  return true;
}
