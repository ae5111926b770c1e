// The undo record of a drawing: while a group is open, every object opened for write or
// erased keeps its state from before (filed through the undo filer) and every new object is
// noted, so that the group can be taken back as one step.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class AcDbDatabase;
class AcDbObject;

namespace hostcad::db {

struct ObjectSlot;

class UndoLog {
 public:
  // Groups nest; the outermost one is the step UNDO takes back. Empty groups are dropped.
  static void beginGroup(AcDbDatabase* database, const std::string& name);
  static void endGroup();
  static bool recording();

  static void recordOpenForWrite(AcDbObject& object);
  static void recordErase(AcDbObject& object, bool erasing);
  static void recordAdd(AcDbObject& object);

  // Takes the last closed group of the database back; false when there is none. Objects the
  // group opened must be closed.
  static bool undoLast(AcDbDatabase* database, std::string* name = nullptr);
  static int groupCount(AcDbDatabase* database);
  // Forgets the database's history (a drawing being closed).
  static void forget(AcDbDatabase* database);

  // Rewrites every state the history keeps of the object in the slot, for an object that
  // changes its class in place (a module's objects become proxies when it goes). A state that
  // does not convert is dropped: taking its group back then leaves the object as it is.
  using Snapshot = std::vector<unsigned char>;
  using Convert = std::function<std::optional<Snapshot>(const Snapshot&)>;
  static void convertStates(const ObjectSlot* slot, const Convert& convert);
};

}  // namespace hostcad::db
