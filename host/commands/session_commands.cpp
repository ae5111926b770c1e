#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "docs/drawings.h"
#include "editor/command_loop.h"

namespace hostcad::commands {

namespace {

// Leaving with unsaved changes asks first, when a person is there to answer.
void quitCommand() {
  if (docs::Drawings::instance().confirmDiscard()) editor::requestQuit();
}

}  // namespace

void registerSessionCommands() {
  addHostCommand(u"QUIT", quitCommand);
  addHostCommand(u"EXIT", quitCommand);
}

}  // namespace hostcad::commands
