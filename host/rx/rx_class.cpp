#include <map>
#include <set>
#include <string>
#include <vector>

#include "cad/rx_dictionary.h"
#include "rx/class_members.h"
#include "rx/class_owners.h"
#include "rx/module_manager.h"
#include "rx/rx_trace.h"
#include "text/utf.h"

struct AcRxClass::Names {
  std::u16string name;
  std::u16string parent;
  std::u16string dxf;
  std::u16string app;
};

namespace {

// The string constructor must not be given a null pointer, so null becomes empty text.
std::u16string text(const ACHAR* s) { return s == nullptr ? std::u16string() : std::u16string(s); }

AcRxClass* registeredClass(const std::u16string& name) {
  // dynamic_cast rather than cast(): this runs while the class objects themselves are being made.
  return name.empty() ? nullptr : dynamic_cast<AcRxClass*>(acrxClassDictionary->at(name.c_str()));
}

// Classes the host made are not in the map: their owner is null.
std::map<const AcRxClass*, const void*>& owners() {
  static std::map<const AcRxClass*, const void*> map;
  return map;
}

// The module whose code made the call that reached here, by the call's return address.
const void* callingModule(const void* returnAddress) {
  return hostcad::rx::ModuleManager::instance().appIdContaining(returnAddress);
}

void destroyClass(AcRxClass* classObj) {
  AcRxDictionary* classes = acrxClassDictionary;
  if (classes->at(classObj->name()) == classObj) classes->remove(classObj->name());
  // Classes derived from it lose their parent until it is registered again.
  for (AcRxDictionaryIterator it(*classes); !it.done(); it.next()) {
    if (auto* c = dynamic_cast<AcRxClass*>(it.object()); c != nullptr && c->myParent() == classObj)
      c->setParent(nullptr);
  }
  owners().erase(classObj);
  delete classObj;
}

}  // namespace

AcRxClass::AcRxClass(const ACHAR* name, const ACHAR* parentName, int dwgVersion, int maintenanceVersion, int proxyFlags,
                     AcRxPseudoConstructor constructor, const ACHAR* dxfName, const ACHAR* appName,
                     AppNameChangeFuncPtr appNameChange)
    : names_(std::make_unique<Names>(Names{text(name), text(parentName), text(dxfName), text(appName)})),
      dwgVersion_(dwgVersion),
      maintenanceVersion_(maintenanceVersion),
      proxyFlags_(proxyFlags),
      constructor_(constructor),
      appNameChange_(appNameChange) {}

AcRxClass::~AcRxClass() = default;

HOSTCAD_DEFINE_MEMBERS(AcRxClass, AcRxObject)

const ACHAR* AcRxClass::name() const { return names_->name.c_str(); }
const ACHAR* AcRxClass::dxfName() const { return names_->dxf.c_str(); }
const ACHAR* AcRxClass::appName() const { return names_->app.c_str(); }
const ACHAR* AcRxClass::parentName() const { return names_->parent.c_str(); }

// A class counts as derived from itself; a null other gives false, as the walk stops before it
// could match.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  for (const AcRxClass* c = this; c != nullptr; c = c->parent_) {
    if (c == other) return true;
  }
  return false;
}

// Null for a class registered without a constructor.
AcRxObject* AcRxClass::create() const { return constructor_ != nullptr ? constructor_() : nullptr; }

int AcRxClass::getClassVersion(int& maintenanceVersion) const {
  maintenanceVersion = maintenanceVersion_;
  return dwgVersion_;
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion, int maintenanceVersion,
                        int proxyFlags, AcRxPseudoConstructor constructor, const ACHAR* dxfName, const ACHAR* appName,
                        AppNameChangeFuncPtr appNameChange) {
  const void* caller = callingModule(__builtin_return_address(0));
  platform::trace::Scope trace(caller != nullptr, platform::trace::Channel::rx, "newAcRxClass", className,
                               parentClassName, dwgVersion, maintenanceVersion, proxyFlags, dxfName, appName);
  if (className == nullptr || *className == 0) return trace.done(nullptr, hostcad::rx::pointerName);
  if (AcRxClass* existing = registeredClass(className)) {
    // The owner registering again gets its class back. Another module's objects would run the
    // owner's code under its name, and each module would later delete the class: refused.
    const void* owner = hostcad::rx::classOwner(existing);
    if (caller == nullptr || caller == owner) return trace.done(existing, hostcad::rx::pointerName);
    auto& modules = hostcad::rx::ModuleManager::instance();
    modules.refuse(
        caller, "the class " + platform::toUtf8(className) + " is already registered by " + modules.ownerName(owner));
    return trace.done(nullptr, hostcad::rx::pointerName);
  }
  auto* cls = new AcRxClass(className, parentClassName, dwgVersion, maintenanceVersion, proxyFlags, constructor,
                            dxfName, appName, appNameChange);
  cls->setParent(registeredClass(text(parentClassName)));
  acrxClassDictionary->atPut(className, cls);
  if (caller != nullptr) owners()[cls] = caller;
  return trace.done(cls, hostcad::rx::pointerName);
}

void deleteAcRxClass(AcRxClass* classObj) {
  // A module deletes only the classes it registered itself.
  const void* caller = callingModule(__builtin_return_address(0));
  platform::trace::Scope trace(caller != nullptr, platform::trace::Channel::rx, "deleteAcRxClass", classObj);
  if (classObj == nullptr) return trace.done();
  if (caller != nullptr && caller != hostcad::rx::classOwner(classObj)) return trace.done();
  destroyClass(classObj);
  trace.done();
}

void acrxBuildClassHierarchy() {
  for (AcRxDictionaryIterator it(*acrxClassDictionary); !it.done(); it.next()) {
    // A parent that is not registered sets the link to null, even where one stood before.
    if (auto* c = dynamic_cast<AcRxClass*>(it.object())) c->setParent(registeredClass(c->parentName()));
  }
}

namespace hostcad::rx {

const void* classOwner(const AcRxClass* cls) {
  auto it = owners().find(cls);
  return it == owners().end() ? nullptr : it->second;
}

void deleteClassesOf(const void* appId) {
  std::vector<AcRxClass*> left;
  for (const auto& [cls, owner] : owners()) {
    if (owner == appId) left.push_back(const_cast<AcRxClass*>(cls));
  }
  for (AcRxClass* cls : left) destroyClass(cls);
}

namespace {

std::set<const AcRxClass*>& hostClasses() {
  // Built at the first call, so it is ready even when a class is registered during static
  // initialisation.
  static std::set<const AcRxClass*> classes;
  return classes;
}

}  // namespace

AcRxClass* hostClass(const ACHAR* name, const ACHAR* parentName, AcRxPseudoConstructor constructor,
                     const ACHAR* dxfName) {
  AcRxClass* cls = newAcRxClass(name, parentName, 0, 0, 0, constructor, dxfName, ACRX_T("hostcad"));
  hostClasses().insert(cls);
  return cls;
}

bool isHostClass(const AcRxClass* cls) { return hostClasses().count(cls) != 0; }

}  // namespace hostcad::rx
