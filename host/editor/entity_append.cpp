/*
 * Appends a new entity to a block table record and takes it over: success closes it and failure
 * deletes it, so the caller keeps only the returned id.
 */
#include "editor/entity_append.h"

#include "cad/database.h"
#include "cad/db_block_table.h"
#include "cad/host_app_services.h"
#include "editor/open_object.h"

namespace hostcad::editor {

AcDbObjectId appendToSpace(AcDbObjectId spaceId, AcDbEntity* entity) {
  OpenObject<AcDbBlockTableRecord> space(spaceId, AcDb::kForWrite);
  AcDbObjectId id;
  if (!space || space->appendAcDbEntity(id, entity) != Acad::eOk) {
    delete entity;
    return AcDbObjectId::kNull;
  }
  entity->close();
  return id;
}

AcDbObjectId appendToCurrentSpace(AcDbEntity* entity) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) {
    delete entity;
    return AcDbObjectId::kNull;
  }
  // appendToSpace sets no properties, so the drawing's defaults have to go in first.
  entity->setDatabaseDefaults(database);
  return appendToSpace(database->currentSpaceId(), entity);
}

}  // namespace hostcad::editor
