// Lets registry writes that belong together (a module's whole demand-load registration, made in
// several calls) reach the hive as one transaction: one sync to disk instead of several for each
// call. The write lock is taken at the first write and held until the batch ends, so a batch is
// kept short; one in which nothing is written takes no lock.
#pragma once

#include "os/wintypes.h"

namespace platform {

class RegistryBatch {
 public:
  RegistryBatch();
  // Commits what was written; a commit that fails is reported on standard error.
  ~RegistryBatch();
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;
};

}  // namespace platform
