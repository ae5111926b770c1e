#include "cad/rx_dynamic_linker.h"

#include "cad/ed_output.h"
#include "rx/class_members.h"
#include "rx/module_manager.h"
#include "rx/rx_trace.h"
#include "text/utf.h"

HOSTCAD_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

namespace {

hostcad::rx::ModuleManager& modules() { return hostcad::rx::ModuleManager::instance(); }

hostcad::rx::LoadedModule* byName(const ACHAR* name) {
  return name == nullptr ? nullptr : modules().find(platform::toUtf8(name));
}

}  // namespace

bool AcRxDynamicLinker::lockApplication(void* appId) const {
  auto* m = modules().fromAppId(appId);
  if (m == nullptr) return false;
  // While this is set, unloadModule() refuses unless forced. Modules start out locked, so an
  // ordinary unload needs unlockApplication() first.
  m->locked = true;
  return true;
}

bool AcRxDynamicLinker::unlockApplication(void* appId) const {
  auto* m = modules().fromAppId(appId);
  if (m == nullptr) return false;
  m->locked = false;
  return true;
}

bool AcRxDynamicLinker::isApplicationLocked(const ACHAR* moduleName) const {
  auto* m = byName(moduleName);
  return m != nullptr && m->locked;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) const {
  auto* m = modules().fromAppId(appId);
  if (m == nullptr) return false;
  m->mdiAware = true;
  return true;
}

bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) const {
  auto* m = modules().fromAppId(appId);
  if (m == nullptr) return false;
  m->mdiAware = false;
  return true;
}

bool AcRxDynamicLinker::isAppMDIAware(const ACHAR* moduleName) const {
  auto* m = byName(moduleName);
  return m != nullptr && m->mdiAware;
}

bool AcRxDynamicLinker::loadModule(const ACHAR* fileName, bool printIt, bool) {
  platform::trace::Scope trace(platform::trace::Channel::rx, "AcRxDynamicLinker::loadModule", fileName, printIt);
  auto result = modules().load(fileName == nullptr ? std::string() : platform::toUtf8(fileName));
  if (printIt && !result.message.empty()) acutPrintf(u"\n%hs", result.message.c_str());
  return trace.done(result.ok, hostcad::rx::boolName);
}

bool AcRxDynamicLinker::unloadModule(const ACHAR* fileName, bool) {
  platform::trace::Scope trace(platform::trace::Channel::rx, "AcRxDynamicLinker::unloadModule", fileName);
  return trace.done(modules().unload(fileName == nullptr ? std::string() : platform::toUtf8(fileName)).ok,
                    hostcad::rx::boolName);
}
