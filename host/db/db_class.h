// Defines the runtime-class members of a database class the host implements. Concrete
// classes get a creation function, so that readers can make them by class name, and the
// name files give their objects.
#pragma once

#include "rx/class_members.h"

#define HOSTCAD_DEFINE_DB_MEMBERS(CLASS, PARENT, DXFNAME)                                       \
  namespace {                                                                                   \
  AcRxObject* hostcadCreate##CLASS() { return new (std::nothrow) CLASS; }                       \
  }                                                                                             \
  AcRxClass* CLASS::desc() {                                                                    \
    static AcRxClass* const cls =                                                               \
        hostcad::rx::hostClass(ACRX_T(#CLASS), ACRX_T(#PARENT), hostcadCreate##CLASS, DXFNAME); \
    return cls;                                                                                 \
  }                                                                                             \
  HOSTCAD_DEFINE_CAST_MEMBERS(CLASS)
