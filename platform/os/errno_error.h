// The one place where C library failures become system error numbers.
#pragma once

#include "os/wintypes.h"

namespace platform {

DWORD errorFromErrno(int errnoValue);

}  // namespace platform
