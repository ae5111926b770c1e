// The headless backend: a microphone fed from a WAV file and a speaker that writes a WAV file,
// paced by the host clock (see audio_backend.h for what the files hold).
#pragma once

#include <memory>

#include "mm/backend.h"
#include "mm/virtual_mic.h"
#include "mm/virtual_speaker.h"

namespace platform::mm {

class VirtualBackend final : public Backend {
 public:
  // speaker may be null: what is played then goes nowhere.
  VirtualBackend(std::shared_ptr<VirtualMic> mic, std::shared_ptr<VirtualSpeaker> speaker)
      : mic_(std::move(mic)), speaker_(std::move(speaker)) {}
  ~VirtualBackend() override;

  MCIERROR checkAvailable() override { return 0; }
  MCIERROR startPlayback(std::shared_ptr<const SampleBlock> samples, StreamFormat format, std::int64_t fromFrame,
                         std::int64_t toFrame, std::unique_ptr<PlaybackStream>& stream) override;
  MCIERROR startCapture(StreamFormat format, std::unique_ptr<CaptureStream>& stream) override;
  void sync() override;

 private:
  std::shared_ptr<VirtualMic> mic_;
  std::shared_ptr<VirtualSpeaker> speaker_;
};

}  // namespace platform::mm
