#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "editor/command_loop.h"

namespace hostcad::commands {

namespace {

void quitCommand() { editor::requestQuit(); }

}  // namespace

void registerSessionCommands() {
  addHostCommand(u"QUIT", quitCommand);
  addHostCommand(u"EXIT", quitCommand);
}

}  // namespace hostcad::commands
