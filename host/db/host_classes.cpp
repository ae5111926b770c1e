#include "db/host_classes.h"

#include "cad/database.h"
#include "cad/db_entity.h"
#include "cad/doc_manager.h"
#include "cad/ed_command_stack.h"
#include "cad/host_app_services.h"
#include "cad/rx_dictionary.h"
#include "cad/rx_dynamic_linker.h"

namespace hostcad::db {

void registerHostClasses() {
  // Parents first, so that each class finds its parent when it is made.
  AcRxObject::desc();
  AcRxClass::desc();
  AcRxDictionary::desc();
  AcRxDynamicLinker::desc();
  AcEdCommandStack::desc();
  AcDbObject::desc();
  AcDbEntity::desc();
  AcDbDatabase::desc();
  AcApDocument::desc();
  AcApDocManager::desc();
  AcDbHostApplicationServices::desc();
  acrxBuildClassHierarchy();
}

}  // namespace hostcad::db
