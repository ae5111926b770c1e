// The undo record of a drawing: while a group is open, every object opened for write or
// erased keeps its state from before (filed through the undo filer) and every new object is
// noted, so that the group can be taken back as one step.
#pragma once

#include <string>

class AcDbDatabase;
class AcDbObject;

namespace hostcad::db {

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
};

}  // namespace hostcad::db
