// Objects whose code lives in a module cannot outlive the module's image: before a module goes,
// each of its objects becomes a proxy in the same place, with the same handle, that keeps the
// object's filed data and last graphics.
#pragma once

namespace hostcad::db {

// Registers, once, the step that runs before any module is unloaded.
void watchModuleUnloads();

}  // namespace hostcad::db
