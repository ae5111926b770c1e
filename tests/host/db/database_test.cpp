#include <gtest/gtest.h>

#include <set>

#include "cad/db_dictionary.h"
#include "cad/db_layer_table.h"
#include "cad/db_line.h"
#include "cad/db_linetype_table.h"
#include "cad/db_viewport_table.h"
#include "db/leave_at_exit.h"
#include "drawing_fixture.h"

namespace {

using Database = DrawingTest;

TEST_F(Database, ANewDrawingHasTheStandardTablesRecordsAndSpaces) {
  Opened<AcDbBlockTable> blocks(database->blockTableId());
  ASSERT_TRUE(blocks.get());
  AcDbObjectId model;
  AcDbObjectId paper;
  EXPECT_EQ(blocks->getAt(ACDB_MODEL_SPACE, model), Acad::eOk);
  EXPECT_EQ(blocks->getAt(u"*paper_space", paper), Acad::eOk) << "names compare without regard to case";
  EXPECT_EQ(database->currentSpaceId(), model);
  // Leaving tile mode moves the current space from model to paper, so the same query gives a
  // different id afterwards.
  ASSERT_EQ(database->setTilemode(false), Acad::eOk);
  EXPECT_EQ(database->currentSpaceId(), paper);

  Opened<AcDbLayerTable> layers(database->layerTableId());
  EXPECT_TRUE(layers->has(u"0"));
  EXPECT_EQ(database->clayer(), database->layerZero());
  Opened<AcDbLinetypeTable> linetypes(database->linetypeTableId());
  for (const ACHAR* name : {u"ByBlock", u"ByLayer", u"Continuous"}) EXPECT_TRUE(linetypes->has(name));

  Opened<AcDbViewportTable> viewports(database->viewportTableId());
  // getAt hands out the record already open for read, so it is closed by hand below, apart from
  // its table.
  AcDbViewportTableRecord* active = nullptr;
  ASSERT_EQ(viewports->getAt(u"*Active", active, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(active->viewDirection(), AcGeVector3d(0, 0, 1));
  EXPECT_EQ(active->viewTwist(), 0.0);
  active->close();

  Opened<AcDbDictionary> root(database->namedObjectsDictionaryId());
  EXPECT_TRUE(root->has(u"ACAD_LAYOUT"));
  EXPECT_TRUE(root->has(u"ACAD_GROUP"));
}

TEST_F(Database, HandlesAreUniqueAboveTheSeedAndNeverHandedOutAgain) {
  std::set<std::uint64_t> handles;
  // Collected before the append, so the set holds the handles a new drawing starts with; the new
  // line must get none of them.
  for (int i = 0; i < database->objectCount(); ++i) handles.insert(database->objectAt(i).handleValue());
  AcDbObjectId first = append(*database, new AcDbLine({0, 0, 0}, {1, 1, 0}));
  EXPECT_EQ(handles.count(first.handleValue()), 0u);
  // The seed has to stay ahead of the handle just given out, or a later object could receive the
  // same one.
  EXPECT_GT(database->handseed().value(), first.handleValue());
  {
    Opened<AcDbLine> line(first, AcDb::kForWrite);
    ASSERT_EQ(line->erase(), Acad::eOk);
  }
  // The first line is erased by now. A larger handle for the second shows that erasing does not
  // release a handle for reuse.
  AcDbObjectId second = append(*database, new AcDbLine({0, 0, 0}, {2, 2, 0}));
  EXPECT_GT(second.handleValue(), first.handleValue());
  AcDbObjectId found;
  ASSERT_EQ(database->getAcDbObjectId(found, false, second.handle()), Acad::eOk);
  EXPECT_EQ(found, second);
  EXPECT_EQ(database->getAcDbObjectId(found, false, AcDbHandle::fromValue(0xFFFFFF)), Acad::eUnknownHandle);
}

TEST_F(Database, ADatabaseLeftForTheEndOfTheProcessIsNoLongerLive) {
  append(*database, new AcDbLine({0, 0, 0}, {1, 1, 0}));
  const int live = AcDbDatabase::liveCount();
  const AcDbDatabase* left = database.get();
  hostcad::db::leaveForExit(std::move(database));
  EXPECT_EQ(AcDbDatabase::liveCount(), live - 1);
  for (int i = 0; i < AcDbDatabase::liveCount(); ++i) EXPECT_NE(AcDbDatabase::liveAt(i), left);
}

TEST_F(Database, OpeningFollowsTheProtocol) {
  AcDbObjectId id = append(*database, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  // The first open of a row must succeed; status is the answer expected from the second. Readers
  // share an object, a writer excludes readers and other writers, and the error names the mode
  // already held.
  struct Step {
    const char* what;
    AcDb::OpenMode first;
    AcDb::OpenMode second;
    Acad::ErrorStatus status;
  } steps[] = {
      {"two readers", AcDb::kForRead, AcDb::kForRead, Acad::eOk},
      {"a writer while read", AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
      {"a reader while written", AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
      {"a writer while written", AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
  };
  for (const Step& step : steps) {
    AcDbObject* a = nullptr;
    AcDbObject* b = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(a, id, step.first), Acad::eOk) << step.what;
    EXPECT_EQ(acdbOpenAcDbObject(b, id, step.second), step.status) << step.what;
    if (b != nullptr) b->close();
    a->close();
    // The database owns the object, so the pointer can still be asked after the close. In the row
    // with two readers this also shows that both closes were counted.
    EXPECT_FALSE(a->isReadEnabled()) << step.what;
  }
  AcDbObject* object = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(object, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
  AcDbEntity* entity = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(entity, database->layerZero(), AcDb::kForRead), Acad::eNotAnEntity);
  {
    Opened<AcDbLine> line(id, AcDb::kForWrite);
    ASSERT_EQ(line->erase(), Acad::eOk);
    EXPECT_EQ(line->erase(), Acad::eWasErased);
  }
  EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eWasErased);
  // The last argument admits erased objects. Without it the open ends in eWasErased, as just
  // above, and the erasure could not be undone.
  ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_EQ(object->erase(false), Acad::eOk);
  EXPECT_EQ(object->erase(false), Acad::eWasNotErased);
  object->close();
  EXPECT_FALSE(id.isErased());
}

TEST_F(Database, TablesRefuseDuplicateAndEmptyNames) {
  Opened<AcDbLayerTable> layers(database->layerTableId(), AcDb::kForWrite);
  auto* walls = new AcDbLayerTableRecord;
  walls->setName(u"Walls");
  AcDbObjectId id;
  ASSERT_EQ(layers->add(id, walls), Acad::eOk);
  // A record the table has accepted belongs to the database and is only closed; the refused ones
  // below still belong to the test and are deleted.
  walls->close();
  EXPECT_EQ(id.database(), database.get());
  auto* again = new AcDbLayerTableRecord;
  again->setName(u"WALLS");
  EXPECT_EQ(layers->add(again), Acad::eDuplicateRecordName);
  delete again;
  auto* nameless = new AcDbLayerTableRecord;
  EXPECT_EQ(layers->add(nameless), Acad::eInvalidSymbolTableName);
  delete nameless;
  auto* line = new AcDbLine;
  line->setDatabaseDefaults(database.get());
  EXPECT_EQ(line->setLayer(u"walls"), Acad::eOk);
  EXPECT_EQ(line->layerId(), id);
  EXPECT_EQ(line->setLayer(u"no such layer"), Acad::eKeyNotFound);
  delete line;
}

TEST_F(Database, ExtendedDataIsKeptPerApplication) {
  AcDbObjectId id = append(*database, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  Opened<AcDbLine> line(id, AcDb::kForWrite);
  // The list is made of type and value pairs ended by 0. Code 1001 starts an application's
  // section, so APP_A gets two items here and APP_B one.
  resbuf* data = acutBuildList(1001, u"APP_A", 1000, u"first", 1070, 7, 1001, u"APP_B", 1040, 2.5, 0);
  ASSERT_EQ(line->setXData(data), Acad::eOk);
  acutRelRb(data);
  // Names APP_A alone: its string and its 7 give way to one new string, while APP_B keeps its 2.5.
  // Both lists are freed right after setXData, so the line must hold copies.
  resbuf* replaced = acutBuildList(1001, u"APP_A", 1000, u"second", 0);
  ASSERT_EQ(line->setXData(replaced), Acad::eOk);
  acutRelRb(replaced);

  // The returned list begins with the application name, so the data starts at rbnext. The caller
  // owns the list and releases it.
  resbuf* a = line->xData(u"app_a");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->rbnext, nullptr);
  EXPECT_EQ(std::u16string(a->rbnext->resval.rstring), u"second");
  EXPECT_EQ(a->rbnext->rbnext, nullptr);
  acutRelRb(a);
  resbuf* b = line->xData(u"APP_B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->rbnext->resval.rreal, 2.5);
  acutRelRb(b);
  EXPECT_EQ(line->xData(u"APP_C"), nullptr);
}

TEST_F(Database, AClonedEntityHasTheSameDataAndNoDatabase) {
  auto* line = new AcDbLine({1, 2, 3}, {4, 5, 6});
  line->setColorIndex(3);
  AcDbObjectId id = append(*database, line);
  Opened<AcDbLine> original(id);
  // The clone keeps colour, layer and geometry but belongs to no database, so the test has to
  // delete it.
  AcRxObject* made = original->clone();
  auto* copy = AcDbLine::cast(made);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isNewObject());
  EXPECT_EQ(copy->endPoint(), AcGePoint3d(4, 5, 6));
  EXPECT_EQ(copy->colorIndex(), 3);
  EXPECT_EQ(copy->layerId(), original->layerId());
  delete copy;
}

}  // namespace
