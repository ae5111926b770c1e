// Objects whose code lives in a module cannot outlive the module's image: before a module goes,
// each of its objects becomes a proxy in the same place, with the same handle, that keeps the
// object's filed data and last graphics. When a module registers a class again, proxies of it
// become objects again. The undo history follows both ways.
#pragma once

namespace hostcad::files {

// Registers, once, the steps that run before any module is unloaded and after one is loaded.
void watchModules();

}  // namespace hostcad::files
