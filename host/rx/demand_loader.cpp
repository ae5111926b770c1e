/*
 * Picks demand-load entries by reason, at start-up, for a typed command or for a class name, and
 * passes them to loadEntry, which has the ModuleManager load the file. The entries are read from
 * the registry again on each call, so a changed entry counts at once. For a command or a class the
 * first matching entry decides, even when it then loads nothing.
 */
#include "rx/demand_loader.h"

#include "cad/app_info.h"
#include "rx/app_registry.h"
#include "text/utf.h"

namespace hostcad::rx {

namespace {

ModuleResult loadEntry(const AppEntry& entry, const std::string& why) {
  if (entry.module.empty() || (entry.loadReasons & AcadApp::kLoadDisabled) != 0) return {};
  std::string module = platform::toUtf8(entry.module);
  // Answered before load(), which would report success for a module already there; nothing new was
  // loaded, so ok stays false.
  if (ModuleManager::instance().find(module) != nullptr) return {};
  ModuleResult result = ModuleManager::instance().load(module);
  if (!result.ok) result.message = "demand loading " + platform::toUtf8(entry.name) + " " + why + ": " + result.message;
  return result;
}

}  // namespace

std::vector<ModuleResult> loadModulesAtStartup() {
  std::vector<ModuleResult> results;
  for (const AppEntry& entry : readAppEntries()) {
    // Entries that loadEntry skips still add a result, with ok false and no message.
    if (entry.loadReasons & AcadApp::kOnAutoCADStartup) results.push_back(loadEntry(entry, "at start-up"));
  }
  return results;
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
