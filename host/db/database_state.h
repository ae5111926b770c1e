// The inside of a database: its slots and handles, the ids of its tables and standard
// records, the current values, and what files brought that the host keeps without modelling.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "cad/cm_color.h"
#include "cad/database.h"
#include "db/group.h"
#include "db/handle_index.h"
#include "db/object_slot.h"

namespace hostcad::db {

// A header variable the host does not model, with its groups in file order.
struct HeaderVariable {
  std::string name;
  Groups groups;
};

// An entry of a file's class section: how a class of objects that are not the host's own
// was registered where the file was made.
struct ClassRecord {
  std::u16string dxfName;
  std::u16string className;
  std::u16string appName;
  int proxyFlags = 0;
  bool wasProxy = false;
  bool isEntity = false;
};

// A section of a file the host does not know, kept whole.
struct KeptSection {
  std::string name;
  Groups groups;
};

struct DatabaseState {
  static DatabaseState& of(AcDbDatabase& database) { return *database.state_; }
  static const DatabaseState& of(const AcDbDatabase& database) { return *database.state_; }

  AcDbDatabase* database = nullptr;
  // A deque keeps every slot where it is, so ids stay valid as objects are added.
  std::deque<ObjectSlot> slots;
  HandleIndex byHandle;
  // The slots in the order their objects came (were added or read), which files keep.
  std::vector<ObjectSlot*> order;
  std::uint64_t nextHandle = 1;

  AcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, regAppTable, viewportTable, viewTable, ucsTable,
      dimStyleTable;
  AcDbObjectId namedObjects;
  AcDbObjectId modelSpace, paperSpace;
  AcDbObjectId layerZero, byLayer, byBlock, continuous, standardStyle;

  AcDbObjectId clayer, celtype, textstyle;
  AcCmColor cecolor;
  double ltscale = 1.0;
  bool tilemode = true;
  // In a layout: whether the user works in the viewport's model space (MSPACE, CVPORT 2) rather
  // than on the sheet (CVPORT 1). A drawing opens on the sheet.
  bool inViewport = false;

  std::vector<HeaderVariable> header;
  std::vector<ClassRecord> classes;
  std::vector<KeptSection> sections;

  // What the reader had to keep otherwise than the file gave it (objects kept as proxies), a line
  // each, for the command that opened the drawing to say once.
  std::vector<std::string> readNotices;

  // Changes since the drawing was last saved or opened.
  std::uint64_t changeCount = 0;
  std::uint64_t savedChangeCount = 0;

  // A new slot with the next handle, or with the handle given (which must be free).
  ObjectSlot& newSlot();
  ObjectSlot& slotForHandle(std::uint64_t handle);
  ObjectSlot* findSlot(std::uint64_t handle) const;
  void noteChange() { ++changeCount; }
  // Room for about this many objects, for readers that can tell how many are coming.
  void reserve(std::size_t objects) {
    byHandle.reserve(objects);
    order.reserve(objects);
  }
  bool hasUnsavedChanges() const { return changeCount != savedChangeCount; }
  void markSaved() { savedChangeCount = changeCount; }
};

}  // namespace hostcad::db
