// A hive file that is not a hive (not a database, a damaged one, or another program's): how
// it is recognised, and moving it aside under a name of its own so that a new hive can be made
// without writing over it.
#pragma once

#include <string>

#include "os/wintypes.h"

namespace platform {

// Whether an SQLite result means the file itself is no sound database.
bool isDamageResult(int sqliteResult);

// Moves file to file + ".damaged-YYYYMMDD-HHMMSS" (with "-2", "-3", ... when that name is
// taken), never replacing anything; backup receives the name. A failure is reported on
// standard error, naming both files.
LONG moveDamagedHiveAside(const std::string& file, std::string& backup);

}  // namespace platform
