#include "cad/ed_command_stack.h"
#include "cad/rx_dictionary.h"
#include "cad/rx_dynamic_linker.h"

// The registry and the services under it live as long as the process.
AcRxDictionary* acrxSysRegistry() {
  static AcRxDictionary* const registry = [] {
    auto* root = new AcRxDictionary;
    root->atPut(ACRX_CLASS_DICTIONARY, new AcRxDictionary);
    root->atPut(ACRX_DYNAMIC_LINKER, new AcRxDynamicLinker);
    root->atPut(ACRX_COMMAND_DOCK, new AcEdCommandStack);
    return root;
  }();
  return registry;
}

AcRxDictionary* acrxClassDictionaryPtr() {
  return dynamic_cast<AcRxDictionary*>(acrxSysRegistry()->at(ACRX_CLASS_DICTIONARY));
}
