// The wave device's one entry point traced (HOSTCAD_TRACE=mm): each command with its device,
// message, flags and result.
#pragma once

#include "os/mmsystem.h"

namespace platform::mm {

void traceCommand(MCIDEVICEID deviceId, UINT message, DWORD_PTR flags, DWORD_PTR parameters, MCIERROR result);

}  // namespace platform::mm
