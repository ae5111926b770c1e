/*
 * Gives a database the objects a drawing has to hold: symbol tables, standard records, block
 * markers, layouts and current values. Each helper looks for an object first and makes one only
 * when the lookup fails, so a partly filled database gains just what it lacks. The ids found or
 * made are stored in DatabaseState, where later steps pick them up. That fixes the order: tables,
 * then their records, then block markers, then dictionaries and layouts, then the current values.
 * Only buildDefaultDrawing goes on to set the header values.
 */
#include "db/default_drawing.h"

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

// The id is a reference into DatabaseState, so storing the new table's id there is what makes it
// the database's table. Tables get a null owner.
template <class Table>
AcDbObjectId ensureTable(AcDbDatabase& database, AcDbObjectId& id) {
  if (peek<Table>(id) == nullptr) id = addClosed(database, new Table, AcDbObjectId::kNull);
  return id;
}

// Takes over the record in both cases: it is deleted if the name is already in the table,
// otherwise it passes to the database. Settings made on it beforehand therefore never reach a
// record that already exists.
AcDbObjectId ensureRecord(AcDbDatabase& database, AcDbObjectId table, AcDbSymbolTableRecord* record,
                          std::u16string_view name) {
  if (AcDbObjectId existing = findRecord(table, name); !existing.isNull()) {
    delete record;
    return existing;
  }
  ObjectAccess::setName(*record, std::u16string(name));
  AcDbObjectId id = addClosed(database, record, table);
  // The id is appended straight to the table's record list, without opening the table. The table
  // must exist by now, so ensureTable has to run first.
  ObjectAccess::records(*peek<AcDbSymbolTable>(table)).push_back(id);
  return id;
}

// The caller owns the returned record until it passes it to ensureRecord.
AcDbLinetypeTableRecord* linetype(const ACHAR* comments) {
  auto* record = new AcDbLinetypeTableRecord;
  record->setComments(comments);
  return record;
}

// The two markers are checked separately, so a block with only its begin marker gains just the
// end. ObjectAccess returns references to the block's own id fields, and assigning to them links
// the marker to the block.
void ensureBlockMarkers(AcDbDatabase& database, AcDbObjectId blockId) {
  auto* block = peek<AcDbBlockTableRecord>(blockId);
  if (peek<AcDbBlockBegin>(ObjectAccess::blockBegin(*block)) == nullptr) {
    auto* begin = new AcDbBlockBegin;
    begin->setDatabaseDefaults(&database);
    ObjectAccess::blockBegin(*block) = addClosed(database, begin, blockId);
  }
  if (peek<AcDbBlockEnd>(ObjectAccess::blockEnd(*block)) == nullptr) {
    auto* end = new AcDbBlockEnd;
    end->setDatabaseDefaults(&database);
    ObjectAccess::blockEnd(*block) = addClosed(database, end, blockId);
  }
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

// Every layout block needs a layout; the model's is "Model", the paper space's "Layout1".
void ensureLayout(AcDbDatabase& database, AcDbDictionary& layouts, AcDbObjectId blockId, const ACHAR* name,
                  int tabOrder) {
  auto* block = peek<AcDbBlockTableRecord>(blockId);
  if (peek<AcDbLayout>(block->getLayoutId()) != nullptr) return;
  // The block names no layout, but one in the dictionary may still name the block. Linking that
  // one back avoids a second layout for the same block.
  for (const auto& [key, entry] : layouts.entries()) {
    auto* layout = peek<AcDbLayout>(entry);
    if (layout != nullptr && layout->getBlockTableRecordId() == blockId) {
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
  // Completes the link in both directions: the layout already names the block, and now the block
  // names the layout.
  ObjectAccess::setLayout(*block, id);
}

// Reads the model and paper space ids from the state, so completeTables must have filled them in.
void ensureRootObjects(AcDbDatabase& database, DatabaseState& state) {
  if (peek<AcDbDictionary>(state.namedObjects) == nullptr)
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
  ensureTable<AcDbBlockTable>(database, state.blockTable);
  ensureTable<AcDbLayerTable>(database, state.layerTable);
  ensureTable<AcDbTextStyleTable>(database, state.textStyleTable);
  ensureTable<AcDbLinetypeTable>(database, state.linetypeTable);
  ensureTable<AcDbViewTable>(database, state.viewTable);
  ensureTable<AcDbUCSTable>(database, state.ucsTable);
  ensureTable<AcDbViewportTable>(database, state.viewportTable);
  ensureTable<AcDbRegAppTable>(database, state.regAppTable);
  ensureTable<AcDbDimStyleTable>(database, state.dimStyleTable);

  // The state takes the id returned whether the record was found or made, so it also points at
  // records that came from a file.
  state.byBlock = ensureRecord(database, state.linetypeTable, linetype(u""), u"ByBlock");
  state.byLayer = ensureRecord(database, state.linetypeTable, linetype(u""), u"ByLayer");
  state.continuous = ensureRecord(database, state.linetypeTable, linetype(u"Solid line"), u"Continuous");
  auto* layer = new AcDbLayerTableRecord;
  // Layer "0" needs the id of Continuous, so the linetypes are made before the layers.
  layer->setLinetypeObjectId(state.continuous);
  state.layerZero = ensureRecord(database, state.layerTable, layer, u"0");
  auto* style = new AcDbTextStyleTableRecord;
  style->setFileName(u"txt");
  state.standardStyle = ensureRecord(database, state.textStyleTable, style, u"Standard");
  ensureRecord(database, state.regAppTable, new AcDbRegAppTableRecord, u"ACAD");
  ensureRecord(database, state.dimStyleTable, new AcDbDimStyleTableRecord, u"Standard");
  ensureRecord(database, state.viewportTable, new AcDbViewportTableRecord, u"*Active");
  state.modelSpace = ensureRecord(database, state.blockTable, new AcDbBlockTableRecord, ACDB_MODEL_SPACE);
  state.paperSpace = ensureRecord(database, state.blockTable, new AcDbBlockTableRecord, ACDB_PAPER_SPACE);
  // Runs after the two spaces are in the block table, so that they get their markers too.
  completeBlockMarkers(database);

}

void completeDrawing(AcDbDatabase& database) {
  completeTables(database);
  DatabaseState& state = DatabaseState::of(database);
  ensureRootObjects(database, state);
  // A current value is replaced only if it names no live record: an erased current layer falls
  // back to "0", while a live one is kept.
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

// Assigns the whole header, dropping any values it held before. The extents start inverted, with
// the minimum at 1e20 and the maximum at -1e20, so that they enclose nothing. In DXF terms,
// $INSUNITS 4 means millimetres and $MEASUREMENT 1 means metric.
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
  };
}

}  // namespace hostcad::db
