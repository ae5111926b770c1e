// The one place where libpulse's error numbers become MCI error codes.
#pragma once

#include "os/mmsystem.h"

namespace platform::mm {

enum class PulseUse { Connect, Playback, Capture };

MCIERROR mciErrorFromPulse(int pulseError, PulseUse use);

}  // namespace platform::mm
