// The modules loaded into the host: shared libraries with an ObjectARX-style entry point.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cad/rx_dynamic_linker.h"

namespace hostcad::rx {

struct LoadedModule {
  std::string path;  // full, resolved file name
  std::string name;  // file name without folders
  std::u16string widePath;
  void* dlHandle = nullptr;
  HINSTANCE instance = nullptr;
  AcRxEntryPointFunc entryPoint = nullptr;
  bool locked = true;
  bool mdiAware = false;
};

// The outcome of a load or an unload: ok, or a message that says what went wrong.
struct ModuleResult {
  bool ok = false;
  std::string message;
};

class ModuleManager {
 public:
  static ModuleManager& instance();

  ModuleResult load(const std::string& path);
  ModuleResult unload(const std::string& nameOrPath);
  // At the end of a session every module goes, locked or not, newest first.
  void unloadAll();

  // Sends a message to every loaded module, oldest first.
  void broadcast(AcRx::AppMsgCode message);

  LoadedModule* find(const std::string& nameOrPath) const;
  LoadedModule* fromAppId(const void* appId) const;
  // The module whose image holds the address (a function or a return address), or null.
  LoadedModule* containing(const void* address) const;
  void* appIdContaining(const void* address) const { return containing(address); }

  const std::vector<std::unique_ptr<LoadedModule>>& modules() const { return modules_; }

  // Called just before a module is told to unload, while its code is still mapped: objects
  // whose code lives in the module must not outlive it.
  using UnloadHook = void (*)(const LoadedModule& module);
  void addUnloadHook(UnloadHook hook) { unloadHooks_.push_back(hook); }
  // Called once a module has initialised (its classes are registered).
  using LoadHook = void (*)(const LoadedModule& module);
  void addLoadHook(LoadHook hook) { loadHooks_.push_back(hook); }

 private:
  ModuleResult unloadModule(LoadedModule& module, bool force);
  std::vector<std::unique_ptr<LoadedModule>> modules_;
  std::vector<UnloadHook> unloadHooks_;
  std::vector<LoadHook> loadHooks_;
};

}  // namespace hostcad::rx
