#include "cad/app_info.h"

#include <string>

#include "rx/app_registry.h"
#include "rx/module_manager.h"

struct AcadAppInfo::Fields {
  hostcad::rx::AppEntry entry;
};

AcadAppInfo::AcadAppInfo() : fields_(std::make_unique<Fields>()) {}
// Defaulted here, where Fields is a complete type, because destroying the owned entry needs its
// definition.
AcadAppInfo::~AcadAppInfo() = default;

namespace {

// Building a u16string from a null pointer is undefined, so null becomes an empty string; setting
// a null name therefore clears it.
std::u16string text(const ACHAR* s) { return s == nullptr ? std::u16string() : std::u16string(s); }

// A module writes only the entry of an application no other loaded module has claimed: the
// second build of a module would otherwise point the entry at itself while the first runs.
bool mayWrite(const std::u16string& appName, const void* returnAddress) {
  auto& modules = hostcad::rx::ModuleManager::instance();
  return modules.claimApplication(modules.appIdContaining(returnAddress), appName);
}

}  // namespace

// The pointer refers to the entry's own string and lasts only until the name is set again, the
// entry is read anew or this object is destroyed. The other text getters work alike.
const ACHAR* AcadAppInfo::appName() const { return fields_->entry.name.c_str(); }
void AcadAppInfo::setAppName(const ACHAR* name) { fields_->entry.name = text(name); }
const ACHAR* AcadAppInfo::moduleName() const { return fields_->entry.module.c_str(); }
void AcadAppInfo::setModuleName(const ACHAR* fileName) { fields_->entry.module = text(fileName); }
const ACHAR* AcadAppInfo::appDesc() const { return fields_->entry.description.c_str(); }
void AcadAppInfo::setAppDesc(const ACHAR* description) { fields_->entry.description = text(description); }
AcadApp::LoadReasons AcadAppInfo::loadReason() const {
  return static_cast<AcadApp::LoadReasons>(fields_->entry.loadReasons);
}
void AcadAppInfo::setLoadReason(AcadApp::LoadReasons reasons) { fields_->entry.loadReasons = reasons; }

AcadApp::ErrorStatus AcadAppInfo::writeToRegistry(bool, bool writeAppDesc) {
  if (fields_->entry.name.empty()) return AcadApp::eInvalidKey;
  if (!mayWrite(fields_->entry.name, __builtin_return_address(0))) return AcadApp::eRejected;
  return hostcad::rx::writeAppValues(fields_->entry, writeAppDesc) ? AcadApp::eOk : AcadApp::eRegAccessDenied;
}

AcadApp::ErrorStatus AcadAppInfo::readFromRegistry() {
  auto entry = hostcad::rx::readAppEntry(fields_->entry.name);
  // On failure the entry keeps its earlier values; on success all of it is replaced, including
  // changes not yet written.
  if (!entry) return AcadApp::eKeyNotFound;
  fields_->entry = std::move(*entry);
  return AcadApp::eOk;
}

AcadApp::ErrorStatus AcadAppInfo::delFromRegistry() {
  if (!mayWrite(fields_->entry.name, __builtin_return_address(0))) return AcadApp::eRejected;
  return hostcad::rx::deleteAppEntry(fields_->entry.name) ? AcadApp::eOk : AcadApp::eKeyNotFound;
}

AcadApp::ErrorStatus AcadAppInfo::writeGroupNameToRegistry(const ACHAR* groupName) {
  if (fields_->entry.name.empty() || groupName == nullptr) return AcadApp::eInvalidKey;
  if (!mayWrite(fields_->entry.name, __builtin_return_address(0))) return AcadApp::eRejected;
  return hostcad::rx::writeAppGroup(fields_->entry.name, groupName) ? AcadApp::eOk : AcadApp::eRegAccessDenied;
}

AcadApp::ErrorStatus AcadAppInfo::writeCommandNameToRegistry(const ACHAR* globalName, const ACHAR* localName) {
  if (fields_->entry.name.empty() || globalName == nullptr) return AcadApp::eInvalidKey;
  if (!mayWrite(fields_->entry.name, __builtin_return_address(0))) return AcadApp::eRejected;
  return hostcad::rx::writeAppCommand(fields_->entry.name, globalName,
                                      text(localName != nullptr ? localName : globalName))
             ? AcadApp::eOk
             : AcadApp::eRegAccessDenied;
}
