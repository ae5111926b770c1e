// UNDO and U: each command's changes to the drawing are one step, taken back newest first.
#include <string>

#include "cad/ed_input.h"
#include "cad/ed_output.h"
#include "cad/host_app_services.h"
#include "commands/command_group.h"
#include "commands/edit_commands.h"
#include "db/undo_log.h"
#include "text/utf.h"

namespace hostcad::commands {

namespace {

// Takes back up to count steps; says which commands were undone.
void undoSteps(int count) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  for (int i = 0; i < count; ++i) {
    std::string name;
    if (!db::UndoLog::undoLast(database, &name)) {
      acutPrintf(u"\nEverything has been undone");
      return;
    }
    acutPrintf(u"\n%s", platform::fromUtf8(name).c_str());
  }
}

void uCommand() { undoSteps(1); }

void undoCommand() {
  int count = 1;
  acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  if (acedGetInt(u"\nEnter the number of operations to undo <1>: ", &count) == RTCAN) return;
  undoSteps(count);
}

}  // namespace

void registerUndoCommands() {
  addHostCommand(u"UNDO", undoCommand);
  addHostCommand(u"U", uCommand);
}

}  // namespace hostcad::commands
