// Defines the runtime-class members of a host class. The class object is registered in the
// class dictionary the first time it is asked for.
#pragma once

#include "cad/rx_dictionary.h"

namespace hostcad::rx {
// dxfName is the name files give the class's objects, for the classes that have one.
AcRxClass* hostClass(const ACHAR* name, const ACHAR* parentName, AcRxPseudoConstructor constructor = nullptr,
                     const ACHAR* dxfName = nullptr);
// True for the classes the host defines itself, as opposed to those modules register.
bool isHostClass(const AcRxClass* cls);
}  // namespace hostcad::rx

// The members that follow from desc(): the checked cast and isA.
#define HOSTCAD_DEFINE_CAST_MEMBERS(CLASS)                                                                             \
  CLASS* CLASS::cast(const AcRxObject* object) {                                                                       \
    return object != nullptr && object->isKindOf(CLASS::desc()) ? static_cast<CLASS*>(const_cast<AcRxObject*>(object)) \
                                                                : nullptr;                                             \
  }                                                                                                                    \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }

#define HOSTCAD_DEFINE_MEMBERS(CLASS, PARENT)                                              \
  AcRxClass* CLASS::desc() {                                                               \
    static AcRxClass* const cls = hostcad::rx::hostClass(ACRX_T(#CLASS), ACRX_T(#PARENT)); \
    return cls;                                                                            \
  }                                                                                        \
  HOSTCAD_DEFINE_CAST_MEMBERS(CLASS)
