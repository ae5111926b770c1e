// Instance handles: what a module is told it is (its HINSTANCE), and how the platform finds
// its file and its loaded image (for resources) from that handle.
#pragma once

#include <string>

#include "os/wintypes.h"

namespace platform {

// The host calls this right after dlopen; the handle stays valid until unregistered.
HINSTANCE registerModuleInstance(void* dlHandle, const std::string& path);
void unregisterModuleInstance(HINSTANCE instance);

// Empty / null for a handle that is not registered.
std::string moduleInstancePath(HINSTANCE instance);
void* moduleInstanceDlHandle(HINSTANCE instance);

// The host program's own instance, the resource handle in force when no module pushed its own.
HINSTANCE hostInstance();

}  // namespace platform
