// The framework's root class and its run-time class information: every class that declares
// itself dynamic can be asked its name and whether it derives from another.
#pragma once

#include "os/wintypes.h"

// Each class that uses the two macros owns one static record that points to its base class's
// record, so the records form a chain that mirrors the inheritance. The virtual GetRuntimeClass
// finds the record of an object's real class. RUNTIME_CLASS reaches a named class's record without
// an object.
class CObject;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* m_pBaseClass;

  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
 public:
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject();
  BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;

  static CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass();

 protected:
  CObject() = default;

 public:
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(className) (className::GetThisClass())

#define DECLARE_DYNAMIC(className)       \
 public:                                 \
  static CRuntimeClass class##className; \
  static CRuntimeClass* GetThisClass();  \
  CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(className, baseClassName)                                                              \
  CRuntimeClass className::class##className = {#className, static_cast<int>(sizeof(className)), 0xFFFF, nullptr, \
                                               &baseClassName::class##baseClassName};                            \
  CRuntimeClass* className::GetThisClass() { return &className::class##className; }                              \
  CRuntimeClass* className::GetRuntimeClass() const { return &className::class##className; }
