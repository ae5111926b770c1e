// Making a new hive file: the folders with mode 0700, then a database with the hive's tables
// built under a temporary name and linked into place, so that a hive file, once it can be
// seen, always holds the tables. A hive that another process made first is kept.
#pragma once

#include "os/hive_location.h"
#include "os/wintypes.h"

namespace platform {

inline constexpr int kHiveApplicationId = 0x48435247;  // "HCRG"
inline constexpr int kHiveVersion = 1;

LONG createHiveFile(const HiveLocation& location);

}  // namespace platform
