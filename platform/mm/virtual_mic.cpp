#include "mm/virtual_mic.h"

#include <algorithm>

#include "mm/sample_reader.h"
#include "mm/waveform.h"

namespace platform::mm {

std::optional<std::string> VirtualMic::load(const std::string& path) {
  Waveform tape;
  switch (Waveform::load(path, tape)) {
    case 0:
      break;
    case MCIERR_FILE_NOT_FOUND:
      return "cannot read the microphone file " + path + ": no such file";
    case MCIERR_INVALID_FILE:
      return "cannot read the microphone file " + path + ": not a WAV file";
    default:
      return "cannot read the microphone file " + path + ": read error";
  }
  samples_ = *tape.samples();
  rate_ = tape.streamFormat().rate;
  channels_ = tape.streamFormat().channels;
  return std::nullopt;
}

// With tapeBaseMs_ at 500 and a run begun at 1000, the tape stands at 800 when the clock says
// 1300; a second capture beginning then joins there.
double VirtualMic::tapeMs(std::int64_t nowMs) const {
  if (activeCaptures_ == 0) return tapeBaseMs_;
  return tapeBaseMs_ + static_cast<double>(std::max<std::int64_t>(0, nowMs - runningSinceMs_));
}

double VirtualMic::beginCapture(std::int64_t nowMs) {
  if (activeCaptures_ == 0) runningSinceMs_ = nowMs;
  ++activeCaptures_;
  return tapeMs(nowMs);
}

void VirtualMic::endCapture(std::int64_t nowMs) {
  if (activeCaptures_ == 0) return;
  // Read before the count drops, because at zero tapeMs() returns the old base.
  const double reached = tapeMs(nowMs);
  if (--activeCaptures_ == 0) {
    tapeBaseMs_ = reached;
  }
}

float VirtualMic::sampleAt(double tapeMs, int channel, int channels) const {
  const SampleReader reader(samples_, channels_);
  // Tape time becomes a frame position: 250 ms at 8000 Hz is frame 2000.
  return reader.sampleAt(tapeMs * rate_ / 1000.0, channel, channels);
}

}  // namespace platform::mm
