// Reads a block of samples at any fractional frame position and in any channel count, for the
// virtual backend, which moves sound between files and devices of different formats. Linear
// interpolation between neighbouring frames; a mono source feeds every channel, a mono target
// takes the mean of the source's channels, otherwise channels wrap round.
#pragma once

#include <cstdint>

#include "mm/backend.h"

namespace platform::mm {

class SampleReader {
 public:
  SampleReader(const SampleBlock& samples, int channels) : samples_(samples), channels_(channels) {}

  std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  // Silence outside [0, frames()).
  float sampleAt(double frame, int channel, int targetChannels) const;

 private:
  float channelAt(std::int64_t frame, int channel, int targetChannels) const;

  const SampleBlock& samples_;
  int channels_;
};

}  // namespace platform::mm
