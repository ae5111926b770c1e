#include "mm/pulse_errors.h"

#include <pulse/def.h>

namespace platform::mm {

MCIERROR mciErrorFromPulse(int pulseError, PulseUse use) {
  const MCIERROR unsuitable = use == PulseUse::Capture ? MCIERR_WAVE_INPUTSUNSUITABLE : MCIERR_WAVE_OUTPUTSUNSUITABLE;
  switch (pulseError) {
    case PA_OK:
      return 0;
    // No server, or one that will not talk to us: there is no device to open.
    case PA_ERR_CONNECTIONREFUSED:
    case PA_ERR_ACCESS:
    case PA_ERR_AUTHKEY:
    case PA_ERR_INVALIDSERVER:
    case PA_ERR_VERSION:
    case PA_ERR_PROTOCOL:
      return MCIERR_DEVICE_NOT_READY;
    // The server went away or stopped answering.
    case PA_ERR_CONNECTIONTERMINATED:
    case PA_ERR_KILLED:
    case PA_ERR_TIMEOUT:
      return use == PulseUse::Connect ? MCIERR_DEVICE_NOT_READY : MCIERR_HARDWARE;
    // No default sink or source, or a format it cannot take.
    case PA_ERR_NOENTITY:
    case PA_ERR_INVALID:
    case PA_ERR_NOTSUPPORTED:
    case PA_ERR_TOOLARGE:
      return use == PulseUse::Connect ? MCIERR_DEVICE_NOT_READY : unsuitable;
    default:
      return MCIERR_DRIVER;
  }
}

}  // namespace platform::mm
