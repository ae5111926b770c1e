// Streams of the virtual backend. Nothing runs by itself: every figure is worked out from the
// host clock when it is asked for, so virtual time moves sound on exactly as far as it moves.
#pragma once

#include <memory>

#include "mm/backend.h"
#include "mm/virtual_mic.h"
#include "mm/virtual_speaker.h"

namespace platform::mm {

class VirtualPlayback final : public PlaybackStream {
 public:
  // speaker may be null (nothing is written anywhere).
  VirtualPlayback(std::shared_ptr<VirtualSpeaker> speaker, std::shared_ptr<const SampleBlock> samples,
                  StreamFormat format, std::int64_t fromFrame, std::int64_t toFrame);
  ~VirtualPlayback() override;

  bool setPaused(bool paused) override;
  std::int64_t heardFrames() override;
  bool finished() override { return heardFrames() >= toFrame_ - fromFrame_; }
  bool failed() override { return false; }
  // Lets virtual time pass (or sleeps, on the real clock) until the sound has been heard.
  void waitUntilFinished() override;

 private:
  void startRun(std::int64_t nowMs);

  std::shared_ptr<VirtualSpeaker> speaker_;
  std::shared_ptr<const SampleBlock> samples_;
  StreamFormat format_;
  std::int64_t fromFrame_;
  std::int64_t toFrame_;
  bool running_ = false;
  std::int64_t runStartMs_ = 0;
  std::int64_t heardBeforeRun_ = 0;
  int soundId_ = 0;
};

class VirtualCapture final : public CaptureStream {
 public:
  VirtualCapture(std::shared_ptr<VirtualMic> mic, StreamFormat format);
  ~VirtualCapture() override;

  bool setPaused(bool paused) override;
  void takeFrames(SampleBlock& appendTo) override;
  bool failed() override { return false; }

 private:
  void startRun(std::int64_t nowMs);
  // Frames of the current run captured by nowMs.
  std::int64_t runFrames(std::int64_t nowMs) const;
  void collect(std::int64_t nowMs, SampleBlock& appendTo);

  std::shared_ptr<VirtualMic> mic_;
  StreamFormat format_;
  bool running_ = false;
  std::int64_t runStartMs_ = 0;
  double runTapeMs_ = 0;
  std::int64_t runTaken_ = 0;
  SampleBlock pending_;
};

}  // namespace platform::mm
