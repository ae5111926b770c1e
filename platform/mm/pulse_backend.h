// The system backend: the desktop's sound server through libpulse (PulseAudio, or PipeWire's
// PulseAudio service). The server converts between the device's format and its own.
#pragma once

#include "mm/backend.h"

namespace platform::mm {

class PulseBackend final : public Backend {
 public:
  MCIERROR checkAvailable() override;
  MCIERROR startPlayback(std::shared_ptr<const SampleBlock> samples, StreamFormat format, std::int64_t fromFrame,
                         std::int64_t toFrame, std::unique_ptr<PlaybackStream>& stream) override;
  MCIERROR startCapture(StreamFormat format, std::unique_ptr<CaptureStream>& stream) override;
};

}  // namespace platform::mm
