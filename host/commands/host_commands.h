// The host's own commands, registered in the command stack like any module's.
#pragma once

namespace hostcad::commands {

void registerHostCommands();

// Each family of commands registers itself.
void registerModuleCommands();
void registerObjectCommands();
void registerFileCommands();
void registerSessionCommands();
void registerSysVarCommands();
void registerRegistryCommands();
void registerWindowCommands();
void registerViewCommands();
void registerPictureCommands();
void registerEditCommands();
void registerDrawCommands();
void registerUcsCommands();

}  // namespace hostcad::commands
