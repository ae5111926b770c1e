// The platform's view of the resource search chain that extension modules join.
#pragma once

#include <vector>

#include "os/wintypes.h"

namespace platform {

// Resource handles in lookup order: the current resource handle, then every linked module's.
std::vector<HINSTANCE> resourceSearchChain();

}  // namespace platform
