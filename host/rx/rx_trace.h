// Tracing the runtime's calls (HOSTCAD_TRACE=rx, =db): platform::trace::Scope, and how their
// results look.
#pragma once

#include <string>

#include "cad/error_status.h"
#include "os/trace.h"

namespace hostcad::rx {

// "eOk", "eDuplicateKey", ...
std::string statusName(Acad::ErrorStatus status);
std::string boolName(bool value);
std::string pointerName(void* pointer);

// True when channel is traced and returnAddress lies in a loaded module: the host's own calls
// into its interface are not traced. Cheap when the channel is off.
bool tracedFromModule(platform::trace::Channel channel, const void* returnAddress);

}  // namespace hostcad::rx
