// The virtual backend's microphone: a tape made from a WAV file (empty: silence) that runs
// while at least one device records, so that each recording continues where the previous one
// stopped. Past the end of the tape the microphone is silent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mm/backend.h"

namespace platform::mm {

class VirtualMic {
 public:
  VirtualMic() = default;
  // Reads the tape from a WAV file; returns why it could not.
  std::optional<std::string> load(const std::string& path);

  // A capture starts at nowMs; returns the tape time (ms) it starts from.
  double beginCapture(std::int64_t nowMs);
  void endCapture(std::int64_t nowMs);

  // The sample heard at tape time tapeMs, for a device of the given channel count.
  float sampleAt(double tapeMs, int channel, int channels) const;

 private:
  double tapeMs(std::int64_t nowMs) const;

  SampleBlock samples_;
  int rate_ = 8000;
  int channels_ = 1;
  int activeCaptures_ = 0;
  double tapeBaseMs_ = 0;
  std::int64_t runningSinceMs_ = 0;
};

}  // namespace platform::mm
