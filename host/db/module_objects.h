// Objects whose code lives in a module cannot outlive the module's image.
#pragma once

namespace hostcad::db {

// Registers, once, the step that runs before any module is unloaded.
void watchModuleUnloads();

}  // namespace hostcad::db
