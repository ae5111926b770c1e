#include "db/module_objects.h"

#include <typeinfo>

#include "cad/database.h"
#include "cad/ed_output.h"
#include "db/object_slot.h"
#include "rx/module_manager.h"

namespace hostcad::db {

namespace {

// An object of a class the module defines has its type information inside the module's image.
void releaseObjectsOf(const rx::LoadedModule& module) {
  auto& modules = rx::ModuleManager::instance();
  int released = 0;
  for (int d = 0; d < AcDbDatabase::liveCount(); ++d) {
    AcDbDatabase* database = AcDbDatabase::liveAt(d);
    for (int i = 0; i < database->objectCount(); ++i) {
      ObjectSlot* slot = database->objectAt(i).slot();
      if (!slot->object) continue;
      const AcDbObject& object = *slot->object;
      if (modules.containing(&typeid(object)) != &module) continue;
      slot->object.reset();
      slot->erased = true;
      ++released;
    }
  }
  if (released > 0)
    acutPrintf(u"\n%d object(s) of module %hs could not be kept without it and were removed.", released,
               module.name.c_str());
}

}  // namespace

void watchModuleUnloads() {
  static const bool installed = [] {
    rx::ModuleManager::instance().addUnloadHook(releaseObjectsOf);
    return true;
  }();
  (void)installed;
}

}  // namespace hostcad::db
