/*
 * Provides one shared services object, created at the first call.
 */
#include "cad/host_app_services.h"
#include "rx/class_members.h"

HOSTCAD_DEFINE_MEMBERS(AcDbHostApplicationServices, AcRxObject)

AcDbHostApplicationServices* acdbHostApplicationServices() {
  static AcDbHostApplicationServices services;
  return &services;
}
