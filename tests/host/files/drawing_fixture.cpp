/*
 * Puts entities into a drawing and lists them again for the file tests. Host classes are
 * registered once per suite, before any database is created in SetUp.
 */
#include "drawing_fixture.h"

#include "db/host_classes.h"

void DrawingTest::SetUpTestSuite() { hostcad::db::registerHostClasses(); }

AcDbObjectId DrawingTest::append(AcDbDatabase& database, AcDbEntity* entity) {
  Opened<AcDbBlockTableRecord> space(database.currentSpaceId(), AcDb::kForWrite);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
  // The entity is still open after the append; closing it lets tests open it again by the returned
  // id.
  entity->close();
  return id;
}

std::vector<AcDbObjectId> DrawingTest::modelSpace(AcDbDatabase& database) {
  std::vector<AcDbObjectId> ids;
  Opened<AcDbBlockTable> blocks(database.blockTableId());
  AcDbObjectId spaceId;
  blocks->getAt(ACDB_MODEL_SPACE, spaceId);
  Opened<AcDbBlockTableRecord> space(spaceId);
  for (AcDbObjectId id : space->entityIds()) {
    // The record still lists erased entities, so they are filtered out here.
    if (!id.isErased()) ids.push_back(id);
  }
  return ids;
}
