// The modules loaded into the host: shared libraries with an ObjectARX-style entry point.
#pragma once

#include <memory>
#include <string>
#include <string_view>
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
  // The application name it gave its demand-load entry, once it has written one.
  std::u16string appName;
  // Registrations refused while it initialised (a class or group another module owns); any
  // one of them makes the load fail.
  std::vector<std::string> refusals;
  // The document it last heard kLoadDwgMsg for, so that no drawing is announced twice.
  const void* announcedDocument = nullptr;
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

  // Sends a message to every loaded module, oldest first. kLoadDwgMsg reaches each module once
  // per document, and kUnloadDwgMsg only the modules that heard of the document.
  void broadcast(AcRx::AppMsgCode message);

  // While a drawing is being read, a module loaded for its objects hears of that drawing when it
  // is installed, not of the one it replaces.
  class ReadingDrawing {
   public:
    ReadingDrawing() { ++instance().readingDrawings_; }
    ~ReadingDrawing() { --instance().readingDrawings_; }
    ReadingDrawing(const ReadingDrawing&) = delete;
    ReadingDrawing& operator=(const ReadingDrawing&) = delete;
  };

  // Problems met outside a load or unload the caller asked for (a module that throws at the end
  // of the session or while it hears of a drawing) go here; standard error by default.
  using Reporter = void (*)(std::string_view message);
  void setReporter(Reporter reporter) { reporter_ = reporter; }
  void report(std::string_view message) const;

  // A registration the module may not make: the load fails with this reason once it returns.
  void refuse(const void* appId, std::string reason);
  // Records that the module gives its demand-load entry this application name. False, with the
  // load refused, when another loaded module already has the name; true for the host (null).
  bool claimApplication(const void* appId, const std::u16string& appName);
  // The file that owns an application id: the module's path, or the host's own name.
  std::string ownerName(const void* appId) const;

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
  void deliver(LoadedModule& module, AcRx::AppMsgCode message);
  std::vector<std::unique_ptr<LoadedModule>> modules_;
  int readingDrawings_ = 0;
  Reporter reporter_ = nullptr;
  std::vector<UnloadHook> unloadHooks_;
  std::vector<LoadHook> loadHooks_;
};

}  // namespace hostcad::rx
