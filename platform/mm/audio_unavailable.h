// Telling the host, once, why there is no sound.
#pragma once

#include <string>

namespace platform::mm {

// Keeps the reason and, the first time in the process, hands it to the host's handler.
void reportAudioUnavailable(const std::string& why);

}  // namespace platform::mm
