// Defines the runtime-class members of a database class the host implements. Concrete
// classes get a creation function, so that readers can make them by class name, and the
// name files give their objects.
#pragma once

#include "rx/class_members.h"

#define HOSTCAD_DEFINE_DB_MEMBERS(CLASS, PARENT, DXFNAME)                                                              \
  namespace {                                                                                                          \
  AcRxObject* hostcadCreate##CLASS() { return new (std::nothrow) CLASS; }                                              \
  }                                                                                                                    \
  AcRxClass* CLASS::desc() {                                                                                           \
    static AcRxClass* const cls =                                                                                      \
        hostcad::rx::hostClass(ACRX_T(#CLASS), ACRX_T(#PARENT), hostcadCreate##CLASS, DXFNAME);                        \
    return cls;                                                                                                        \
  }                                                                                                                    \
  CLASS* CLASS::cast(const AcRxObject* object) {                                                                       \
    return object != nullptr && object->isKindOf(CLASS::desc()) ? static_cast<CLASS*>(const_cast<AcRxObject*>(object)) \
                                                                : nullptr;                                             \
  }                                                                                                                    \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }
