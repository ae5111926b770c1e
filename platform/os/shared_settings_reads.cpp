/*
 * Turns the hive's shared reads on and off with the object's lifetime, holding the registry lock
 * only during each switch or renewal.
 */
#include "os/shared_settings_reads.h"

#include "os/hive.h"
#include "os/registry_call.h"

namespace platform {

SharedSettingsReads::SharedSettingsReads() {
  RegistryCall call;
  Hive::shareReads(true);
}

SharedSettingsReads::~SharedSettingsReads() {
  RegistryCall call;
  Hive::shareReads(false);
}

void SharedSettingsReads::letWritersIn() {
  RegistryCall call;
  Hive::renewSharedRead();
}

}  // namespace platform
