/*
 * Turns a fractional frame position into a sample, fitting the channels first and then blending
 * the two neighbouring frames.
 */
#include "mm/sample_reader.h"

#include <cmath>

namespace platform::mm {

float SampleReader::channelAt(std::int64_t frame, int channel, int targetChannels) const {
  if (frame < 0 || frame >= frames()) return 0.0f;
  const float* at = samples_.data() + frame * channels_;
  if (targetChannels == 1 && channels_ > 1) {
    float sum = 0.0f;
    for (int c = 0; c < channels_; ++c) sum += at[c];
    return sum / static_cast<float>(channels_);
  }
  return at[channels_ == 1 ? 0 : channel % channels_];
}

float SampleReader::sampleAt(double frame, int channel, int targetChannels) const {
  const double whole = std::floor(frame);
  const auto first = static_cast<std::int64_t>(whole);
  const auto weight = static_cast<float>(frame - whole);
  const float a = channelAt(first, channel, targetChannels);
  if (weight == 0.0f) return a;
  // At 2.25 the result is a quarter of the way from frame 2 to frame 3. After the last frame b is
  // 0, so the sound fades towards silence.
  const float b = channelAt(first + 1, channel, targetChannels);
  return a + (b - a) * weight;
}

}  // namespace platform::mm
