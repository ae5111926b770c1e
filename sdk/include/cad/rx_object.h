// Runtime classes: every host object knows its class, and classes form a hierarchy that
// modules extend by registering classes of their own.
#pragma once

#include <memory>

#include "cad/adesk.h"
#include "cad/heap.h"

class AcRxClass;

namespace AcRx {
// The ordering a comparison reports.
enum Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };
}  // namespace AcRx

// Declares the runtime-class members of a host class.
#define ACRX_DECLARE_MEMBERS(CLASS)             \
  static AcRxClass* desc();                     \
  static CLASS* cast(const AcRxObject* object); \
  AcRxClass* isA() const override

class AcRxObject : public AcHeapOperators {
 public:
  virtual ~AcRxObject();
  static AcRxClass* desc();
  static AcRxObject* cast(const AcRxObject* object) { return const_cast<AcRxObject*>(object); }
  virtual AcRxClass* isA() const;
  bool isKindOf(const AcRxClass* aClass) const;

 protected:
  AcRxObject() = default;
};

using AcRxPseudoConstructor = AcRxObject* (*)();
using AppNameChangeFuncPtr = void (*)(const AcRxClass* classObj, ACHAR*& newAppName, int saveVer);

class AcRxClass : public AcRxObject {
 public:
  AcRxClass(const ACHAR* name, const ACHAR* parentName, int dwgVersion, int maintenanceVersion, int proxyFlags,
            AcRxPseudoConstructor constructor, const ACHAR* dxfName, const ACHAR* appName,
            AppNameChangeFuncPtr appNameChange);
  ~AcRxClass() override;
  ACRX_DECLARE_MEMBERS(AcRxClass);

  const ACHAR* name() const;
  const ACHAR* dxfName() const;
  const ACHAR* appName() const;
  const ACHAR* parentName() const;
  AcRxClass* myParent() const { return parent_; }
  bool isDerivedFrom(const AcRxClass* other) const;
  AcRxObject* create() const;
  AcRxPseudoConstructor constructor() const { return constructor_; }
  int getClassVersion(int& maintenanceVersion) const;
  int dwgVersion() const { return dwgVersion_; }
  int maintenanceVersion() const { return maintenanceVersion_; }
  int proxyFlags() const { return proxyFlags_; }
  AppNameChangeFuncPtr appNameCallbackPtr() const { return appNameChange_; }

  // The host links parents by name when classes are registered and when the hierarchy is rebuilt.
  void setParent(AcRxClass* parent) { parent_ = parent; }

 private:
  struct Names;
  std::unique_ptr<Names> names_;
  AcRxClass* parent_ = nullptr;
  int dwgVersion_;
  int maintenanceVersion_;
  int proxyFlags_;
  AcRxPseudoConstructor constructor_;
  AppNameChangeFuncPtr appNameChange_;
};

// Registers a class in the class dictionary and returns it. When a class of that name is
// already there, the module that registered it gets it back; another module gets null, and its
// load fails with a message naming both files.
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion, int maintenanceVersion,
                        int proxyFlags, AcRxPseudoConstructor constructor, const ACHAR* dxfName, const ACHAR* appName,
                        AppNameChangeFuncPtr appNameChange = nullptr);
// Removes the class from the class dictionary and deletes it; a module may delete only the
// classes it registered.
void deleteAcRxClass(AcRxClass* classObj);
// Links every registered class to its parent by name.
void acrxBuildClassHierarchy();
// Ends the host: prints the message and exits with a non-zero status.
[[noreturn]] void acrx_abort(const ACHAR* format, ...);
