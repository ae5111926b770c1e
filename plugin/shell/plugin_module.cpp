/*
 * Ties the DLL into MFC when the process loads it and releases it on unload, with the state in one
 * global record. ModuleResourceScope takes the instance handle from that record, so it needs a
 * successful attach first.
 */
#include "shell/plugin_module.h"

#include "cad/doc_manager.h"
#include "cad/rx_dynamic_linker.h"

PluginModule pluginModule;

BOOL PluginModule::attach(HINSTANCE instance) {
  // A second attach changes nothing and returns FALSE, although the module stays attached.
  if (attached) return FALSE;
  attached = AfxInitExtensionModule(extensionModule, instance);
  if (attached) {
    defaultResourceHandle = AfxGetResourceHandle();
    moduleResourceHandle = instance;
    // The framework owns the link from here and frees it when the module is terminated.
    new CDynLinkLibrary(extensionModule, FALSE);
  }
  return attached;
}

void PluginModule::detach() {
  if (!attached) return;
  AfxTermExtensionModule(extensionModule, FALSE);
  attached = FALSE;
}

ACRX_MODULE_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    pluginModule.attach(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    pluginModule.detach();
  }
  return TRUE;
}

// The handles form a stack, so scopes must end in the reverse order of their making.
ModuleResourceScope::ModuleResourceScope() { acDocManagerPtr()->pushResourceHandle(pluginModule.moduleResourceHandle); }

ModuleResourceScope::~ModuleResourceScope() { acDocManagerPtr()->popResourceHandle(); }
