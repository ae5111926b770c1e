// The module's own record: its extension-module state and resource handles.
#pragma once

#include "gui/extension_module.h"
#include "os/wintypes.h"

struct PluginModule {
  BOOL attached;
  HINSTANCE defaultResourceHandle;
  HINSTANCE moduleResourceHandle;
  AFX_EXTENSION_MODULE extensionModule;

  BOOL attach(HINSTANCE instance);
  void detach();
};

// Zero until DllMain attaches the module.
extern PluginModule pluginModule;

// While one lives, dialogs, icons and bitmaps come from this module's resources.
class ModuleResourceScope {
 public:
  ModuleResourceScope();
  ~ModuleResourceScope();
  ModuleResourceScope(const ModuleResourceScope&) = delete;
  ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;
};
