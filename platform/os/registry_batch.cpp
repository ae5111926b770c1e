#include "os/registry_batch.h"

#include "os/hive.h"
#include "os/registry_call.h"

namespace platform {

RegistryBatch::RegistryBatch() {
  RegistryCall call;
  Hive::beginBatch();
}

RegistryBatch::~RegistryBatch() {
  RegistryCall call;
  Hive::endBatch();
}

}  // namespace platform
