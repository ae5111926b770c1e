#include "cad/ed_output.h"
#include "rx/module_manager.h"

// Asked by module code: the caller's own image tells which module is asking.
const ACHAR* acedGetAppName() {
  auto* module = hostcad::rx::ModuleManager::instance().containing(__builtin_return_address(0));
  return module != nullptr ? module->widePath.c_str() : u"";
}
