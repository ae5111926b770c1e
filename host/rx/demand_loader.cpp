#include "rx/demand_loader.h"

#include <optional>
#include <set>

#include "cad/app_info.h"
#include "os/registry_batch.h"
#include "rx/app_registry.h"
#include "text/utf.h"

namespace hostcad::rx {

namespace {

ModuleResult loadEntry(const AppEntry& entry, const std::string& why) {
  if (entry.module.empty() || (entry.loadReasons & AcadApp::kLoadDisabled) != 0) return {};
  std::string module = platform::toUtf8(entry.module);
  if (ModuleManager::instance().find(module) != nullptr) return {};
  // The module registers itself again as it loads: whatever of that changes is one transaction.
  platform::RegistryBatch batch;
  ModuleResult result = ModuleManager::instance().load(module);
  if (!result.ok) result.message = "demand loading " + platform::toUtf8(entry.name) + " " + why + ": " + result.message;
  return result;
}

// An entry whose module is gone (moved, rebuilt elsewhere) would otherwise fail every session
// that starts; the user is told once how to remove it, and the session goes on as if it were not
// there.
std::optional<std::string> warningOnce(const AppEntry& entry, const std::string& message) {
  static std::set<std::u16string> warned;
  if (!warned.insert(entry.name).second) return std::nullopt;
  const std::string key = "HKCU\\" + platform::toUtf8(kApplicationsKey) + "\\" + platform::toUtf8(entry.name);
  return message + "; the demand-load entry " + key + " is skipped. To stop loading it, run: hostcad reg delete '" +
         key + "'";
}

}  // namespace

std::vector<std::string> loadModulesAtStartup() {
  std::vector<std::string> warnings;
  for (const AppEntry& entry : readAppEntries()) {
    if ((entry.loadReasons & AcadApp::kOnAutoCADStartup) == 0) continue;
    ModuleResult result = loadEntry(entry, "at start-up");
    if (result.ok || result.message.empty()) continue;
    if (auto warning = warningOnce(entry, result.message)) warnings.push_back(std::move(*warning));
  }
  return warnings;
}

ModuleResult loadModuleForCommand(const std::string& name) {
  std::u16string typed = platform::fromUtf8(name);
  // "_LINE" is compared as "LINE", with global and local names alike.
  if (!typed.empty() && typed[0] == u'_') typed.erase(0, 1);
  for (const AppEntry& entry : readAppEntries()) {
    if ((entry.loadReasons & AcadApp::kOnCommandInvocation) == 0) continue;
    for (const auto& [global, local] : entry.commands) {
      if (platform::equalsNoCase(global, typed) || platform::equalsNoCase(local, typed))
        return loadEntry(entry, "for the command " + name);
    }
  }
  return {};
}

ModuleResult loadModuleForClass(const std::u16string& className) {
  for (const AppEntry& entry : readAppEntries()) {
    if ((entry.loadReasons & AcadApp::kOnProxyDetection) != 0 && platform::equalsNoCase(entry.name, className))
      return loadEntry(entry, "for objects of " + platform::toUtf8(className));
  }
  return {};
}

}  // namespace hostcad::rx
