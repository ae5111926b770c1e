// The host's own reach into objects: slots, open state, extras, and the lists tables and
// block records keep. Only host code uses it.
#pragma once

#include "cad/db_block_table.h"
#include "cad/db_dictionary.h"
#include "cad/db_object.h"
#include "cad/db_proxy.h"
#include "cad/db_symbol_table.h"
#include "db/object_extras.h"
#include "db/object_slot.h"

namespace hostcad::db {

struct ProxyData;

struct ObjectAccess {
  static ObjectSlot* slot(const AcDbObject& object) { return object.slot_; }
  // Puts the object into the slot, which then owns it, and opens it for write.
  static void attach(ObjectSlot& slot, AcDbObject* object);
  // Takes the object out of its slot; the caller owns it.
  static AcDbObject* detach(ObjectSlot& slot);
  static void setOwner(AcDbObject& object, AcDbObjectId owner) { object.ownerId_ = owner; }
  static bool isOpen(const AcDbObject& object) { return object.open_; }
  // Closes without counting a change: readers and the host's own bookkeeping build or file
  // objects this way, and what they did is not an edit of the drawing.
  static void forceClosed(AcDbObject& object) {
    object.open_ = false;
    object.readers_ = 0;
    object.modified_ = false;
  }
  static bool wasModified(const AcDbObject& object) { return object.modified_; }
  static void markOpenForRead(AcDbObject& object) {
    object.open_ = true;
    object.openMode_ = AcDb::kForRead;
    object.readers_ = 1;
  }
  static void markOpenForWrite(AcDbObject& object) {
    object.open_ = true;
    object.openMode_ = AcDb::kForWrite;
    object.readers_ = 0;
  }

  static ObjectExtras& extras(AcDbObject& object);
  static const ObjectExtras* extrasIfAny(const AcDbObject& object) { return object.extras_.get(); }

  static std::vector<AcDbObjectId>& records(AcDbSymbolTable& table) { return table.records_; }
  static AcDbDictionary::Entries& entries(AcDbDictionary& dictionary) { return dictionary.entries_; }
  // Files may hold names a table would refuse (two records of one name); they are kept.
  static void setName(AcDbSymbolTableRecord& record, std::u16string name) { record.name_ = std::move(name); }
  // A block's definition comes with its start marker, after the record was read and closed.
  static void setFlags(AcDbSymbolTableRecord& record, Adesk::Int16 flags) { record.flags_ = flags; }
  static void setOrigin(AcDbBlockTableRecord& block, const AcGePoint3d& origin) { block.origin_ = origin; }
  static void setComments(AcDbBlockTableRecord& block, std::u16string comments) {
    block.comments_ = std::move(comments);
  }
  static void setLayout(AcDbBlockTableRecord& block, AcDbObjectId layout) { block.layoutId_ = layout; }

  // What a proxy keeps; null for objects that are not proxies.
  static ProxyData* proxyData(AcDbObject& object);
  static const ProxyData* proxyData(const AcDbObject& object) { return proxyData(const_cast<AcDbObject&>(object)); }
  static std::vector<AcDbObjectId>& entities(AcDbBlockTableRecord& block) { return block.entities_; }
  static AcDbObjectId& blockBegin(AcDbBlockTableRecord& block) { return block.blockBegin_; }
  static AcDbObjectId& blockEnd(AcDbBlockTableRecord& block) { return block.blockEnd_; }
  static AcDbObjectId blockBegin(const AcDbBlockTableRecord& block) { return block.blockBegin_; }
  static AcDbObjectId blockEnd(const AcDbBlockTableRecord& block) { return block.blockEnd_; }
};

}  // namespace hostcad::db
