// Names and texts of the MCI error codes this implementation returns.
#pragma once

#include <string>

#include "os/mmsystem.h"

namespace platform::mm {

// "MCIERR_FILE_NOT_FOUND" for its code, "0" for success, the number for an unknown code.
std::string mciErrorName(MCIERROR error);

}  // namespace platform::mm
