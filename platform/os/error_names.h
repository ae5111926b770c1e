// Names of the system error numbers, for messages and test failures.
#pragma once

#include <string>

#include "os/wintypes.h"

namespace platform {

// "ERROR_FILE_NOT_FOUND (2)"; an unknown number shows as "error 1234".
std::string errorName(DWORD error);

}  // namespace platform
