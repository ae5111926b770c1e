/*
 * Puts the built-in commands into the command stack found in the system registry, all under one
 * host group and with the same global and local name. Each family's register function calls
 * addHostCommand for its own names.
 */
#include "commands/host_commands.h"

#include "cad/rx_dictionary.h"
#include "commands/command_group.h"

namespace hostcad::commands {

void addHostCommand(const ACHAR* name, AcRxFunctionPtr handler, Adesk::Int32 flags) {
  if (auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK)))
    stack->addCommand(kHostGroup, name, name, flags, handler);
}

void registerHostCommands() {
  registerModuleCommands();
  registerObjectCommands();
  registerFileCommands();
  registerSessionCommands();
  registerSysVarCommands();
  registerRegistryCommands();
  registerWindowCommands();
  registerViewCommands();
  registerPictureCommands();
  registerEditCommands();
  registerDrawCommands();
  registerUcsCommands();
}

}  // namespace hostcad::commands
