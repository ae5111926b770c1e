// Loads modules by their demand-load entries, for the reasons each entry gives. A result with
// ok false and no message means no entry applied.
#pragma once

#include <string>
#include <vector>

#include "rx/module_manager.h"

namespace hostcad::rx {

// Loads the modules whose entries ask to be loaded at start-up. One that cannot be loaded is a
// warning, not an error of the session: the warnings returned, each with how to remove its entry,
// come once a session for each entry, for the caller to say where the host's messages go.
std::vector<std::string> loadModulesAtStartup();
// The module that registered the command name, when its entry allows loading on command.
ModuleResult loadModuleForCommand(const std::string& name);
// The module of the application named as the class, when its entry asks for it on finding
// objects of the class in a drawing.
ModuleResult loadModuleForClass(const std::u16string& className);

}  // namespace hostcad::rx
