#include "db/default_drawing.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "cad/database.h"
#include "cad/db_block_table.h"
#include "cad/db_dictionary.h"
#include "cad/db_layer_table.h"
#include "cad/db_linetype_table.h"
#include "cad/db_other_tables.h"
#include "cad/db_regapp_table.h"
#include "cad/db_text_style_table.h"
#include "cad/db_viewport_table.h"
#include "db/block_markers.h"
#include "db/database_state.h"
#include "db/layout.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "db/symbol_lookup.h"
#include "text/utf.h"

namespace hostcad::db {

namespace {

// Adds an object owned by owner and leaves it closed.
AcDbObjectId addClosed(AcDbDatabase& database, AcDbObject* object, AcDbObjectId owner) {
  // The database takes the object here, so callers hand over a fresh pointer and keep only the id.
  AcDbObjectId id;
  database.addAcDbObject(id, object);
  ObjectAccess::setOwner(*object, owner);
  ObjectAccess::forceClosed(*object);
  return id;
}

// A file names its tables, and their records, by handle: any object can stand behind one. A table
// that is not of its kind is replaced; a record that is not of its table's kind, or has no object,
// leaves the table's list (the object itself stays in the drawing), so that what the host looks
// up by name is always of the kind it asks for.
template <class Table, class Record>
AcDbObjectId ensureTable(AcDbDatabase& database, AcDbObjectId& id) {
  if (peekLive<Table>(id) == nullptr) id = addClosed(database, new Table, AcDbObjectId::kNull);
  auto* table = peek<Table>(id);
  std::vector<AcDbObjectId>& records = ObjectAccess::records(*table);
  // A record listed again is marked in its slot the first time, and the marks are taken off after.
  std::erase_if(records, [](AcDbObjectId record) {
    if (peek<Record>(record) == nullptr || record.slot()->listed) return true;
    record.slot()->listed = true;
    return false;
  });
  for (AcDbObjectId record : records) record.slot()->listed = false;
  return id;
}

// The record of that name, made (by make) only when the table has none.
template <class Make>
AcDbObjectId ensureRecord(AcDbDatabase& database, AcDbObjectId table, Make make, std::u16string_view name) {
  if (AcDbObjectId existing = findRecord(table, name); !existing.isNull()) return existing;
  auto record = make();
  ObjectAccess::setName(*record, std::u16string(name));
  AcDbObjectId id = addClosed(database, record.release(), table);
  ObjectAccess::records(*peek<AcDbSymbolTable>(table)).push_back(id);
  return id;
}

template <class Record>
std::unique_ptr<Record> made() {
  return std::make_unique<Record>();
}

std::unique_ptr<AcDbLinetypeTableRecord> linetype(const ACHAR* comments) {
  auto record = std::make_unique<AcDbLinetypeTableRecord>();
  record->setComments(comments);
  return record;
}

// A marker is the block's own only when the block owns it: a file may name another block's.
template <class Marker>
bool ownMarker(AcDbObjectId marker, AcDbObjectId blockId) {
  auto* object = peekLive<Marker>(marker);
  return object != nullptr && object->ownerId() == blockId;
}

void ensureBlockMarkers(AcDbDatabase& database, AcDbObjectId blockId) {
  auto* block = peek<AcDbBlockTableRecord>(blockId);
  if (!ownMarker<AcDbBlockBegin>(ObjectAccess::blockBegin(*block), blockId)) {
    auto* begin = new AcDbBlockBegin;
    begin->setDatabaseDefaults(&database);
    ObjectAccess::blockBegin(*block) = addClosed(database, begin, blockId);
  }
  if (!ownMarker<AcDbBlockEnd>(ObjectAccess::blockEnd(*block), blockId)) {
    auto* end = new AcDbBlockEnd;
    end->setDatabaseDefaults(&database);
    ObjectAccess::blockEnd(*block) = addClosed(database, end, blockId);
  }
}

// A block lists its entities by handle. What is no entity, a block's own start or end marker, or
// an entity another block (or this one) lists already leaves the list: each entity stands in one
// block once, and files written from the drawing read back.
void keepOnlyEntities(AcDbBlockTableRecord& block) {
  std::vector<AcDbObjectId>& entities = ObjectAccess::entities(block);
  std::erase_if(entities, [&](AcDbObjectId id) {
    ObjectSlot* slot = id.slot();
    if (slot == nullptr || slot->listed || !slot->object) return true;
    // One walk up the object's classes tells both whether it is an entity and whether a marker.
    for (const AcRxClass* cls = slot->object->isA(); cls != nullptr; cls = cls->myParent()) {
      if (cls == AcDbBlockBegin::desc() || cls == AcDbBlockEnd::desc()) return true;
      if (cls == AcDbEntity::desc()) {
        slot->listed = true;
        return false;
      }
    }
    return true;
  });
}

// Enters an object into a dictionary that may be closed.
void enter(AcDbDictionary& dictionary, const ACHAR* name, AcDbObjectId id) {
  // setAt asserts that the dictionary is open for write, so a closed one is marked open for the
  // call and closed again. One the caller already had open stays open.
  bool wasOpen = ObjectAccess::isOpen(dictionary);
  if (!wasOpen) ObjectAccess::markOpenForWrite(dictionary);
  dictionary.setAt(name, id);
  if (!wasOpen) ObjectAccess::forceClosed(dictionary);
}

// The dictionary under the name; an entry that is not a dictionary is replaced by one.
AcDbObjectId ensureDictionary(AcDbDatabase& database, AcDbDictionary& parent, const ACHAR* name) {
  // When the name matches but holds something else or an erased dictionary, the loop finds
  // nothing, and setAt, called through enter, then points that same entry at the new dictionary.
  for (const auto& [key, entry] : parent.entries()) {
    if (platform::equalsNoCase(key, name) && peekLive<AcDbDictionary>(entry) != nullptr) return entry;
  }
  AcDbObjectId id = addClosed(database, new AcDbDictionary, parent.objectId());
  enter(parent, name, id);
  return id;
}

// The layout is the block's only when it names the block back: a file may give two blocks one
// layout, or a block another block's.
bool layoutOf(AcDbObjectId layoutId, AcDbObjectId blockId) {
  auto* layout = peekLive<AcDbLayout>(layoutId);
  return layout != nullptr && layout->getBlockTableRecordId() == blockId;
}

// Every layout block needs a layout; the model's is "Model", the paper space's "Layout1".
void ensureLayout(AcDbDatabase& database, AcDbDictionary& layouts, AcDbObjectId blockId, const ACHAR* name,
                  int tabOrder) {
  auto* block = peek<AcDbBlockTableRecord>(blockId);
  if (layoutOf(block->getLayoutId(), blockId)) return;
  for (const auto& [key, entry] : layouts.entries()) {
    if (layoutOf(entry, blockId)) {
      ObjectAccess::setLayout(*block, entry);
      return;
    }
  }
  auto* layout = new AcDbLayout;
  layout->setLayoutName(name);
  layout->setTabOrder(tabOrder);
  layout->setBlockTableRecordId(blockId);
  layout->setDefaultSettings();
  AcDbObjectId id = addClosed(database, layout, layouts.objectId());
  ObjectExtras& extras = ObjectAccess::extras(*layout);
  extras.reactors.push_back(layouts.objectId());
  enter(layouts, name, id);
  ObjectAccess::setLayout(*block, id);
}

void ensureRootObjects(AcDbDatabase& database, DatabaseState& state) {
  if (peekLive<AcDbDictionary>(state.namedObjects) == nullptr)
    state.namedObjects = addClosed(database, new AcDbDictionary, AcDbObjectId::kNull);
  auto* root = peek<AcDbDictionary>(state.namedObjects);
  ensureDictionary(database, *root, u"ACAD_GROUP");
  auto* layouts = peek<AcDbDictionary>(ensureDictionary(database, *root, u"ACAD_LAYOUT"));
  ensureLayout(database, *layouts, state.modelSpace, u"Model", 0);
  ensureLayout(database, *layouts, state.paperSpace, u"Layout1", 1);
}

}  // namespace

void completeTables(AcDbDatabase& database) {
  DatabaseState& state = DatabaseState::of(database);
  ensureTable<AcDbBlockTable, AcDbBlockTableRecord>(database, state.blockTable);
  ensureTable<AcDbLayerTable, AcDbLayerTableRecord>(database, state.layerTable);
  ensureTable<AcDbTextStyleTable, AcDbTextStyleTableRecord>(database, state.textStyleTable);
  ensureTable<AcDbLinetypeTable, AcDbLinetypeTableRecord>(database, state.linetypeTable);
  ensureTable<AcDbViewTable, AcDbViewTableRecord>(database, state.viewTable);
  ensureTable<AcDbUCSTable, AcDbUCSTableRecord>(database, state.ucsTable);
  ensureTable<AcDbViewportTable, AcDbViewportTableRecord>(database, state.viewportTable);
  ensureTable<AcDbRegAppTable, AcDbRegAppTableRecord>(database, state.regAppTable);
  ensureTable<AcDbDimStyleTable, AcDbDimStyleTableRecord>(database, state.dimStyleTable);

  auto plain = [] { return linetype(u""); };
  auto solid = [] { return linetype(u"Solid line"); };
  state.byBlock = ensureRecord(database, state.linetypeTable, plain, u"ByBlock");
  state.byLayer = ensureRecord(database, state.linetypeTable, plain, u"ByLayer");
  state.continuous = ensureRecord(database, state.linetypeTable, solid, u"Continuous");
  auto layer = [&state] {
    auto record = std::make_unique<AcDbLayerTableRecord>();
    record->setLinetypeObjectId(state.continuous);
    return record;
  };
  state.layerZero = ensureRecord(database, state.layerTable, layer, u"0");
  auto style = [] {
    auto record = std::make_unique<AcDbTextStyleTableRecord>();
    record->setFileName(u"txt");
    return record;
  };
  state.standardStyle = ensureRecord(database, state.textStyleTable, style, u"Standard");
  ensureRecord(database, state.regAppTable, made<AcDbRegAppTableRecord>, u"ACAD");
  ensureRecord(database, state.dimStyleTable, made<AcDbDimStyleTableRecord>, u"Standard");
  ensureRecord(database, state.viewportTable, made<AcDbViewportTableRecord>, u"*Active");
  state.modelSpace = ensureRecord(database, state.blockTable, made<AcDbBlockTableRecord>, ACDB_MODEL_SPACE);
  state.paperSpace = ensureRecord(database, state.blockTable, made<AcDbBlockTableRecord>, ACDB_PAPER_SPACE);
  completeBlockMarkers(database);
}

void completeDrawing(AcDbDatabase& database) {
  completeTables(database);
  completeBlockContents(database);
  DatabaseState& state = DatabaseState::of(database);
  ensureRootObjects(database, state);
  if (peekLive<AcDbLayerTableRecord>(state.clayer) == nullptr) state.clayer = state.layerZero;
  if (peekLive<AcDbLinetypeTableRecord>(state.celtype) == nullptr) state.celtype = state.byLayer;
  if (peekLive<AcDbTextStyleTableRecord>(state.textstyle) == nullptr) state.textstyle = state.standardStyle;
}

void completeBlockMarkers(AcDbDatabase& database) {
  auto* blocks = peek<AcDbBlockTable>(database.blockTableId());
  if (blocks == nullptr) return;
  // The markers are owned by their block and do not enter the table's record list, so the list
  // being walked does not grow.
  for (AcDbObjectId id : blocks->recordIds()) {
    if (peekLive<AcDbBlockTableRecord>(id) != nullptr) ensureBlockMarkers(database, id);
  }
}

void completeBlockContents(AcDbDatabase& database) {
  auto* blocks = peek<AcDbBlockTable>(database.blockTableId());
  if (blocks == nullptr) return;
  for (AcDbObjectId id : blocks->recordIds()) {
    if (auto* block = peek<AcDbBlockTableRecord>(id)) keepOnlyEntities(*block);
  }
  // The marks only serve the pass above.
  for (AcDbObjectId id : blocks->recordIds()) {
    if (auto* block = peek<AcDbBlockTableRecord>(id)) {
      for (AcDbObjectId entity : ObjectAccess::entities(*block)) entity.slot()->listed = false;
    }
  }
}

void buildDefaultDrawing(AcDbDatabase& database) {
  completeDrawing(database);
  DatabaseState& state = DatabaseState::of(database);
  // Values every reader expects in a header besides those the database models.
  state.header = {
      {"$ACADMAINTVER", {{70, "0"}}},
      {"$DWGCODEPAGE", {{3, "ANSI_1252"}}},
      {"$INSBASE", {{10, "0.0"}, {20, "0.0"}, {30, "0.0"}}},
      {"$EXTMIN", {{10, "1e20"}, {20, "1e20"}, {30, "1e20"}}},
      {"$EXTMAX", {{10, "-1e20"}, {20, "-1e20"}, {30, "-1e20"}}},
      {"$LIMMIN", {{10, "0.0"}, {20, "0.0"}}},
      {"$LIMMAX", {{10, "420.0"}, {20, "297.0"}}},
      {"$INSUNITS", {{70, "4"}}},
      {"$MEASUREMENT", {{70, "1"}}},
      // The host's own drawings show their line weights; a file that says nothing hides them.
      {"$LWDISPLAY", {{290, "1"}}},
  };
}

}  // namespace hostcad::db
