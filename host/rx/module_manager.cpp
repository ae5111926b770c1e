#include "rx/module_manager.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cad/doc_manager.h"
#include "cad/ed_command_stack.h"
#include "cad/rx_dictionary.h"
#include "os/registry_batch.h"
#include "rx/class_owners.h"
#include "rx/module_calls.h"
#include "text/utf.h"
#include "ui/module_instance.h"

namespace hostcad::rx {

namespace {

using DllMainFunc = BOOL (*)(HINSTANCE, DWORD, LPVOID);
using ApiVersionFunc = int (*)();

std::string baseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows links and relative parts so that two spellings of one file compare equal; a path that
// cannot be resolved comes back as given.
std::string resolvedPath(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
}

std::string lastDlError() {
  const char* text = dlerror();
  return text != nullptr ? text : "unknown reason";
}

// Commands whose handlers live in the module would call into unmapped code after it goes.
void removeLeftoverCommands(const LoadedModule& module) {
  auto* commands = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
  if (commands == nullptr) return;
  // Walked from the end, so a removal does not shift the indices still to come.
  for (int g = commands->groupCount() - 1; g >= 0; --g) {
    // Copied, as removeGroup() destroys the string behind the pointer; the global name is copied
    // below because removeCmd() does the same to it.
    std::u16string group = commands->groupName(g);
    for (int i = commands->commandCount(g) - 1; i >= 0; --i) {
      const AcEdCommand* c = commands->command(g, i);
      if (c->commandApp() == &module) commands->removeCmd(group.c_str(), std::u16string(c->globalName()).c_str());
    }
    if (commands->commandCount(g) == 0) commands->removeGroup(group.c_str());
  }
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace

ModuleManager& ModuleManager::instance() {
  static ModuleManager manager;
  return manager;
}

ModuleResult ModuleManager::load(const std::string& path) {
  if (path.empty()) return {false, "no module file name given"};
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return {false, "cannot load module " + path + ": " + std::strerror(errno)};
  if (!S_ISREG(status.st_mode)) return {false, "cannot load module " + path + ": not a regular file"};
  std::string full = resolvedPath(path);
  if (LoadedModule* loaded = find(full)) return {true, "module " + loaded->name + " is already loaded"};

  dlerror();
  void* handle = dlopen(full.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    return {false, "cannot load module " + full + ": not a loadable module (" + lastDlError() + ")"};
  auto entry = reinterpret_cast<AcRxEntryPointFunc>(dlsym(handle, "acrxEntryPoint"));
  auto apiVersion = reinterpret_cast<ApiVersionFunc>(dlsym(handle, "acrxGetApiVersion"));
  if (entry == nullptr || apiVersion == nullptr) {
    dlclose(handle);
    return {false, "cannot load module " + full + ": it exports no " +
                       std::string(entry == nullptr ? "acrxEntryPoint" : "acrxGetApiVersion") + " entry point"};
  }

  auto module = std::make_unique<LoadedModule>();
  module->path = full;
  module->name = baseName(full);
  module->widePath = platform::fromUtf8(full);
  module->dlHandle = handle;
  module->instance = platform::registerModuleInstance(handle, full);
  module->entryPoint = entry;
  LoadedModule& record = *module;
  modules_.push_back(std::move(module));

  std::optional<std::string> thrown;
  AcRx::AppRetCode code = AcRx::kRetOK;
  if (auto dllMain = reinterpret_cast<DllMainFunc>(dlsym(handle, "DllMain")))
    thrown = callGuarded([&] { dllMain(record.instance, DLL_PROCESS_ATTACH, nullptr); });
  if (!thrown) {
    // What a module writes to the settings as it starts (its demand-load registration, made in
    // many calls) reaches the hive in one transaction.
    platform::RegistryBatch settingsWrites;
    thrown = callGuarded([&] { code = record.entryPoint(AcRx::kInitAppMsg, &record); });
  }
  if (thrown || code != AcRx::kRetOK || !record.refusals.empty()) {
    std::string why = thrown                 ? "it threw " + *thrown + " while initialising"
                      : code != AcRx::kRetOK ? "it refused to initialise"
                                             : joined(record.refusals);
    ModuleResult unloaded = unloadModule(record, true);
    std::string message = "cannot load module " + full + ": " + why + "; it was unloaded";
    if (!unloaded.message.empty()) message += " (" + unloaded.message + ")";
    return {false, message};
  }
  for (LoadHook hook : loadHooks_) hook(record);
  // A module loaded into a session hears of the drawing that is already open; one loaded while a
  // drawing is read hears of that drawing once it is installed.
  if (acDocManagerPtr()->curDocument() != nullptr && readingDrawings_ == 0) deliver(record, AcRx::kLoadDwgMsg);
  return {true, {}};
}

ModuleResult ModuleManager::unload(const std::string& nameOrPath) {
  LoadedModule* module = find(nameOrPath);
  if (module == nullptr) return {false, "module " + nameOrPath + " is not loaded"};
  return unloadModule(*module, false);
}

ModuleResult ModuleManager::unloadModule(LoadedModule& module, bool force) {
  if (module.locked && !force) return {false, "module " + module.name + " is locked and cannot be unloaded"};
  for (UnloadHook hook : unloadHooks_) hook(module);
  std::optional<std::string> thrown = callGuarded([&] { module.entryPoint(AcRx::kUnloadAppMsg, &module); });
  // What the module registered and did not take back would call into its image once it goes.
  removeLeftoverCommands(module);
  deleteClassesOf(&module);
  if (auto dllMain = reinterpret_cast<DllMainFunc>(dlsym(module.dlHandle, "DllMain"))) {
    if (auto detachThrew = callGuarded([&] { dllMain(module.instance, DLL_PROCESS_DETACH, nullptr); }); !thrown)
      thrown = detachThrew;
  }
  platform::unregisterModuleInstance(module.instance);
  void* handle = module.dlHandle;
  std::string name = module.name;
  std::erase_if(modules_, [&](const auto& m) { return m.get() == &module; });
  // A module that threw part way through may have left windows, timers or callbacks behind:
  // its image stays mapped so that none of them runs into unmapped code.
  if (thrown)
    return {false,
            "module " + name + " threw " + *thrown + " while unloading; it is unloaded, but its code stays in memory"};
  dlclose(handle);
  return {true, {}};
}

void ModuleManager::unloadAll() {
  std::vector<LoadedModule*> targets;
  for (const auto& m : modules_) targets.push_back(m.get());
  for (LoadedModule* m : targets) {
    if (fromAppId(m) != nullptr) deliver(*m, AcRx::kQuitMsg);
  }
  while (!modules_.empty()) {
    ModuleResult result = unloadModule(*modules_.back(), true);
    if (!result.message.empty()) report(result.message);
  }
}

void ModuleManager::broadcast(AcRx::AppMsgCode message) {
  // A module may unload others while it handles a message, so walk a copy of the list.
  std::vector<LoadedModule*> targets;
  for (const auto& m : modules_) targets.push_back(m.get());
  for (LoadedModule* m : targets) {
    if (fromAppId(m) != nullptr) deliver(*m, message);
  }
}

void ModuleManager::deliver(LoadedModule& module, AcRx::AppMsgCode message) {
  const void* document = acDocManagerPtr()->curDocument();
  if (document != nullptr && message == AcRx::kLoadDwgMsg) {
    if (module.announcedDocument == document) return;
    module.announcedDocument = document;
  } else if (document != nullptr && message == AcRx::kUnloadDwgMsg) {
    if (module.announcedDocument != document) return;
    module.announcedDocument = nullptr;
  }
  std::string name = module.name;
  if (auto thrown = callGuarded([&] { module.entryPoint(message, &module); }))
    report("module " + name + " threw " + *thrown + " while handling message " + std::to_string(message));
}

void ModuleManager::report(std::string_view message) const {
  if (reporter_ != nullptr) {
    reporter_(message);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

void ModuleManager::refuse(const void* appId, std::string reason) {
  LoadedModule* module = fromAppId(appId);
  if (module == nullptr ||
      std::find(module->refusals.begin(), module->refusals.end(), reason) != module->refusals.end())
    return;
  module->refusals.push_back(std::move(reason));
}

bool ModuleManager::claimApplication(const void* appId, const std::u16string& appName) {
  LoadedModule* claimant = fromAppId(appId);
  if (claimant == nullptr || appName.empty()) return true;
  for (const auto& m : modules_) {
    if (m.get() != claimant && platform::equalsNoCase(m->appName, appName)) {
      refuse(claimant, "the application " + platform::toUtf8(appName) + " is already loaded from " + m->path);
      return false;
    }
  }
  claimant->appName = appName;
  return true;
}

std::string ModuleManager::ownerName(const void* appId) const {
  LoadedModule* module = fromAppId(appId);
  return module != nullptr ? module->path : std::string("hostcad");
}

LoadedModule* ModuleManager::find(const std::string& nameOrPath) const {
  std::string full = resolvedPath(nameOrPath);
  for (const auto& m : modules_) {
    if (m->path == full || m->path == nameOrPath ||
        platform::equalsNoCase(platform::fromUtf8(m->name), platform::fromUtf8(nameOrPath)))
      return m.get();
  }
  // A name without its extension also names the module, as users type it.
  for (const auto& m : modules_) {
    auto dot = m->name.rfind('.');
    if (dot != std::string::npos &&
        platform::equalsNoCase(platform::fromUtf8(m->name.substr(0, dot)), platform::fromUtf8(nameOrPath)))
      return m.get();
  }
  return nullptr;
}

LoadedModule* ModuleManager::fromAppId(const void* appId) const {
  for (const auto& m : modules_) {
    if (m.get() == appId) return m.get();
  }
  return nullptr;
}

LoadedModule* ModuleManager::containing(const void* address) const {
  // The host registers hundreds of its own classes and commands before any module loads.
  if (modules_.empty()) return nullptr;
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) return nullptr;
  std::string file = resolvedPath(info.dli_fname);
  for (const auto& m : modules_) {
    if (m->path == file) return m.get();
  }
  return nullptr;
}

}  // namespace hostcad::rx
