#include "db/symbol_lookup.h"

#include "cad/db_layer_table.h"
#include "cad/db_linetype_table.h"
#include "cad/db_text_style_table.h"
#include "db/database_state.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "text/utf.h"

namespace hostcad::db {

AcDbObjectId findRecord(AcDbObjectId tableId, std::u16string_view name) {
  auto* table = peek<AcDbSymbolTable>(tableId);
  if (table == nullptr) return AcDbObjectId::kNull;
  for (AcDbObjectId id : table->recordIds()) {
    auto* record = peekLive<AcDbSymbolTableRecord>(id);
    if (record == nullptr) continue;
    // Case folding keeps the length, so names of another length are passed over at once.
    std::u16string_view own = record->name();
    if (own.size() == name.size() && (own == name || platform::equalsNoCase(own, name))) return id;
  }
  return AcDbObjectId::kNull;
}

namespace {

// Adds a record to a table without opening either, as readers do while the table may be open.
AcDbObjectId addRecord(AcDbDatabase& database, AcDbObjectId tableId, AcDbSymbolTableRecord* record,
                       std::u16string_view name) {
  auto* table = peek<AcDbSymbolTable>(tableId);
  if (table == nullptr) {
    // addRecord takes over the record it is given, so it must free it when there is no table to
    // hold it.
    delete record;
    return AcDbObjectId::kNull;
  }
  // The view need not end in a null character, hence the string made for the call.
  record->setName(std::u16string(name).c_str());
  AcDbObjectId id;
  database.addAcDbObject(id, record);
  ObjectAccess::setOwner(*record, tableId);
  ObjectAccess::records(*table).push_back(id);
  // The new record is still open after joining the database; closing it lets later callers open it
  // by id.
  ObjectAccess::forceClosed(*record);
  return id;
}

}  // namespace

AcDbObjectId findOrAddLayer(AcDbDatabase& database, std::u16string_view name) {
  if (AcDbObjectId id = findRecord(database.layerTableId(), name); !id.isNull()) return id;
  auto* layer = new AcDbLayerTableRecord;
  layer->setLinetypeObjectId(database.continuousLinetype());
  return addRecord(database, database.layerTableId(), layer, name);
}

AcDbObjectId findOrAddLinetype(AcDbDatabase& database, std::u16string_view name) {
  if (AcDbObjectId id = findRecord(database.linetypeTableId(), name); !id.isNull()) return id;
  return addRecord(database, database.linetypeTableId(), new AcDbLinetypeTableRecord, name);
}

AcDbObjectId findOrAddTextStyle(AcDbDatabase& database, std::u16string_view name) {
  if (AcDbObjectId id = findRecord(database.textStyleTableId(), name); !id.isNull()) return id;
  auto* style = new AcDbTextStyleTableRecord;
  style->setFileName(u"txt");
  return addRecord(database, database.textStyleTableId(), style, name);
}

std::u16string recordName(AcDbObjectId id) {
  // Uses peek, not peekLive, so the name of an erased record can still be read.
  auto* record = peek<AcDbSymbolTableRecord>(id);
  return record != nullptr ? std::u16string(record->name()) : std::u16string();
}

}  // namespace hostcad::db
