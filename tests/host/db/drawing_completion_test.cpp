// A binary drawing names its tables, records, layouts and block markers by handle, and any object
// can stand behind a handle. Each case saves a drawing damaged in one such way, opens it, and
// expects a drawing whose standard objects are of their kinds and belong together, and that saves
// and opens again in both forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "cad/db_dictionary.h"
#include "cad/db_layer_table.h"
#include "cad/db_line.h"
#include "db/block_markers.h"
#include "db/database_state.h"
#include "db/default_drawing.h"
#include "db/layout.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "drawing_fixture.h"
#include "files/drawing_files.h"
#include "scratch_dir.h"

namespace {

using hostcad::db::DatabaseState;
using hostcad::db::ObjectAccess;
using hostcad::db::peek;

struct Damage {
  const char* name;
  // Damages the drawing, which holds one line in model space.
  std::function<void(AcDbDatabase&, DatabaseState&, AcDbObjectId line)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

AcDbObjectId addLayer(AcDbDatabase& database, const ACHAR* name) {
  Opened<AcDbLayerTable> layers(database.layerTableId(), AcDb::kForWrite);
  auto* layer = new AcDbLayerTableRecord;
  layer->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(layers->add(id, layer), Acad::eOk);
  layer->close();
  return id;
}

AcDbBlockTableRecord& block(AcDbObjectId id) { return *peek<AcDbBlockTableRecord>(id); }

const Damage kDamages[] = {
    {"a layer named as model space listed first in the block table",
     [](AcDbDatabase& database, DatabaseState& state, AcDbObjectId) {
       AcDbObjectId layer = addLayer(database, ACDB_MODEL_SPACE);
       auto& records = ObjectAccess::records(*peek<AcDbSymbolTable>(state.blockTable));
       records.insert(records.begin(), layer);
     }},
    {"the block table's root names the layer table",
     [](AcDbDatabase&, DatabaseState& state, AcDbObjectId) { state.blockTable = state.layerTable; }},
    {"model space names paper space's layout",
     [](AcDbDatabase&, DatabaseState& state, AcDbObjectId) {
       ObjectAccess::setLayout(block(state.modelSpace), block(state.paperSpace).getLayoutId());
     }},
    {"model space names a line as its layout",
     [](AcDbDatabase&, DatabaseState& state, AcDbObjectId line) {
       ObjectAccess::setLayout(block(state.modelSpace), line);
     }},
    {"paper space's markers are model space's",
     [](AcDbDatabase&, DatabaseState& state, AcDbObjectId) {
       ObjectAccess::blockBegin(block(state.paperSpace)) = ObjectAccess::blockBegin(block(state.modelSpace));
       ObjectAccess::blockEnd(block(state.paperSpace)) = ObjectAccess::blockEnd(block(state.modelSpace));
     }},
    {"model space lists a layer, its own start marker and its line twice as entities",
     [](AcDbDatabase&, DatabaseState& state, AcDbObjectId line) {
       auto& entities = ObjectAccess::entities(block(state.modelSpace));
       entities.push_back(state.layerZero);
       entities.push_back(ObjectAccess::blockBegin(block(state.modelSpace)));
       entities.push_back(line);
     }},
    {"paper space lists model space's line",
     [](AcDbDatabase&, DatabaseState& state, AcDbObjectId line) {
       ObjectAccess::entities(block(state.paperSpace)).push_back(line);
     }},
    {"the named objects root is a layer",
     [](AcDbDatabase&, DatabaseState& state, AcDbObjectId) { state.namedObjects = state.layerZero; }},
    {"a layer listed twice and a line listed as a layer",
     [](AcDbDatabase&, DatabaseState& state, AcDbObjectId line) {
       auto& records = ObjectAccess::records(*peek<AcDbSymbolTable>(state.layerTable));
       records.push_back(state.layerZero);
       records.push_back(line);
     }},
};

class Completion : public DrawingTest, public ::testing::WithParamInterface<Damage> {};

// The spaces are block records of the block table, each with a live layout that names it back and
// start and end markers of its own; the root dictionary is one; no table lists a record twice or
// one of another kind.
void expectWhole(AcDbDatabase& database) {
  DatabaseState& state = DatabaseState::of(database);
  Opened<AcDbBlockTable> blocks(database.blockTableId());
  ASSERT_TRUE(blocks.get());
  for (const ACHAR* name : {ACDB_MODEL_SPACE, ACDB_PAPER_SPACE}) {
    AcDbObjectId id;
    ASSERT_EQ(blocks->getAt(name, id), Acad::eOk);
    Opened<AcDbBlockTableRecord> space(id);
    ASSERT_TRUE(space.get());
    auto* layout = hostcad::db::peekLive<AcDbLayout>(space->getLayoutId());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getBlockTableRecordId(), id);
    auto* begin = peek<AcDbBlockBegin>(ObjectAccess::blockBegin(*space.get()));
    auto* end = peek<AcDbBlockEnd>(ObjectAccess::blockEnd(*space.get()));
    ASSERT_NE(begin, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(begin->ownerId(), id);
    EXPECT_EQ(end->ownerId(), id);
  }
  std::vector<AcDbObjectId> entities;
  for (AcDbObjectId space : {state.modelSpace, state.paperSpace}) {
    for (AcDbObjectId id : peek<AcDbBlockTableRecord>(space)->entityIds()) {
      auto* entity = peek<AcDbEntity>(id);
      EXPECT_NE(entity, nullptr);
      EXPECT_EQ(AcDbBlockBegin::cast(entity), nullptr);
      EXPECT_EQ(std::count(entities.begin(), entities.end(), id), 0) << "an entity listed twice";
      entities.push_back(id);
    }
  }
  EXPECT_EQ(state.modelSpace, database.currentSpaceId());
  EXPECT_NE(peek<AcDbDictionary>(database.namedObjectsDictionaryId()), nullptr);
  Opened<AcDbLayerTable> layers(database.layerTableId());
  ASSERT_TRUE(layers.get());
  std::vector<AcDbObjectId> ids = layers->recordIds();
  for (AcDbObjectId id : ids) {
    EXPECT_NE(peek<AcDbLayerTableRecord>(id), nullptr);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1);
  }
}

TEST_P(Completion, ADrawingThatNamesObjectsOfTheWrongKindOpensWhole) {
  const Damage& damage = GetParam();
  AcDbObjectId line = append(*database, new AcDbLine({0, 0, 0}, {1, 1, 0}));
  damage.apply(*database, DatabaseState::of(*database), line);

  ScratchDir dir;
  std::string path = dir.path("damaged.dwg");
  ASSERT_EQ(hostcad::files::saveDrawing(*database, path), std::nullopt);
  std::string error;
  auto read = hostcad::files::openDrawing(path, error);
  ASSERT_TRUE(read) << error;
  expectWhole(*read);
  // Completing it again takes nothing more away.
  auto* model = peek<AcDbBlockTableRecord>(DatabaseState::of(*read).modelSpace);
  const std::vector<AcDbObjectId> listed = model->entityIds();
  hostcad::db::completeDrawing(*read);
  EXPECT_EQ(model->entityIds(), listed);

  for (const char* form : {".dwg", ".dxf"}) {
    std::string again = dir.path(std::string("again") + form);
    ASSERT_EQ(hostcad::files::saveDrawing(*read, again), std::nullopt) << form;
    auto reread = hostcad::files::openDrawing(again, error);
    ASSERT_TRUE(reread) << form << ": " << error;
    expectWhole(*reread);
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, Completion, ::testing::ValuesIn(kDamages), [](const auto& info) {
  std::string name = info.param.name;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

}  // namespace
