/*
 * Makes runtime-class objects and keeps them in the class dictionary under their names, linked to
 * their parents by pointer. Because the parent's name is stored as well, a link that could not be
 * made at registration can be made later by acrxBuildClassHierarchy(). isDerivedFrom() follows
 * these links, so a class whose parent is not linked does not count as derived from it. Classes
 * made through hostClass() are also noted in a set, which isHostClass() consults.
 */
#include <set>
#include <string>

#include "cad/rx_dictionary.h"
#include "rx/class_members.h"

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

}  // namespace

AcRxClass::AcRxClass(const ACHAR* name, const ACHAR* parentName, int dwgVersion, int maintenanceVersion,
                     int proxyFlags, AcRxPseudoConstructor constructor, const ACHAR* dxfName, const ACHAR* appName,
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
  if (className == nullptr || *className == 0) return nullptr;
  // A name already taken gives back the existing object unchanged, and the remaining arguments are
  // ignored.
  if (AcRxClass* existing = registeredClass(className)) return existing;
  auto* cls = new AcRxClass(className, parentClassName, dwgVersion, maintenanceVersion, proxyFlags, constructor,
                            dxfName, appName, appNameChange);
  // Null when the parent is not registered yet.
  cls->setParent(registeredClass(text(parentClassName)));
  acrxClassDictionary->atPut(className, cls);
  return cls;
}

void deleteAcRxClass(AcRxClass* classObj) {
  if (classObj == nullptr) return;
  AcRxDictionary* classes = acrxClassDictionary;
  // The name may by now belong to another object, which then stays in the dictionary.
  if (classes->at(classObj->name()) == classObj) classes->remove(classObj->name());
  // Classes derived from it lose their parent until it is registered again.
  for (AcRxDictionaryIterator it(*classes); !it.done(); it.next()) {
    // Done before the delete, so no registered class keeps a dangling parent.
    if (auto* c = dynamic_cast<AcRxClass*>(it.object()); c != nullptr && c->myParent() == classObj) c->setParent(nullptr);
  }
  delete classObj;
}

void acrxBuildClassHierarchy() {
  for (AcRxDictionaryIterator it(*acrxClassDictionary); !it.done(); it.next()) {
    // A parent that is not registered sets the link to null, even where one stood before.
    if (auto* c = dynamic_cast<AcRxClass*>(it.object())) c->setParent(registeredClass(c->parentName()));
  }
}

namespace hostcad::rx {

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
