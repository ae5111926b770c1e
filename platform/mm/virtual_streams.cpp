#include "mm/virtual_streams.h"

#include <algorithm>

#include "ui/clock.h"

namespace platform::mm {

namespace {

std::int64_t now() { return Clock::instance().nowMs(); }

}  // namespace

VirtualPlayback::VirtualPlayback(std::shared_ptr<VirtualSpeaker> speaker, std::shared_ptr<const SampleBlock> samples,
                                 StreamFormat format, std::int64_t fromFrame, std::int64_t toFrame)
    : speaker_(std::move(speaker)),
      samples_(std::move(samples)),
      format_(format),
      fromFrame_(fromFrame),
      toFrame_(toFrame) {
  startRun(now());
}

VirtualPlayback::~VirtualPlayback() {
  if (running_ && speaker_) speaker_->end(soundId_, now());
}

void VirtualPlayback::startRun(std::int64_t nowMs) {
  running_ = true;
  runStartMs_ = nowMs;
  // Each run is a new sound to the speaker, beginning at the first frame not yet heard.
  if (speaker_) soundId_ = speaker_->begin(samples_, format_, fromFrame_ + heardBeforeRun_, toFrame_, nowMs);
}

bool VirtualPlayback::setPaused(bool paused) {
  const std::int64_t nowMs = now();
  if (paused && running_) {
    // Taken while running_ is still true; afterwards heardFrames() would return the old count.
    heardBeforeRun_ = heardFrames();
    running_ = false;
    if (speaker_) speaker_->end(soundId_, nowMs);
  } else if (!paused && !running_) {
    startRun(nowMs);
  }
  return true;
}

std::int64_t VirtualPlayback::heardFrames() {
  if (!running_) return heardBeforeRun_;
  const std::int64_t elapsed = std::max<std::int64_t>(0, now() - runStartMs_);
  return std::min(heardBeforeRun_ + elapsed * format_.rate / 1000, toFrame_ - fromFrame_);
}

void VirtualPlayback::waitUntilFinished() {
  while (running_ && !finished()) {
    const std::int64_t frames = toFrame_ - fromFrame_ - heardFrames();
    // Rounded up to whole milliseconds: one frame left at 8000 Hz would otherwise advance the
    // clock by 0 and the loop would not end.
    Clock::instance().advance((frames * 1000 + format_.rate - 1) / format_.rate);
  }
}

VirtualCapture::VirtualCapture(std::shared_ptr<VirtualMic> mic, StreamFormat format)
    : mic_(std::move(mic)), format_(format) {
  startRun(now());
}

VirtualCapture::~VirtualCapture() {
  if (running_) mic_->endCapture(now());
}

void VirtualCapture::startRun(std::int64_t nowMs) {
  running_ = true;
  runStartMs_ = nowMs;
  runTapeMs_ = mic_->beginCapture(nowMs);
  runTaken_ = 0;
}

std::int64_t VirtualCapture::runFrames(std::int64_t nowMs) const {
  return std::max<std::int64_t>(0, nowMs - runStartMs_) * format_.rate / 1000;
}

void VirtualCapture::collect(std::int64_t nowMs, SampleBlock& appendTo) {
  // Counted from the start of the run, so rounding does not add up: at 44100 Hz, 5 ms give 220
  // frames and 10 ms give 441, so the second call adds 221.
  const std::int64_t target = runFrames(nowMs);
  const int channels = format_.channels;
  appendTo.reserve(appendTo.size() + static_cast<std::size_t>((target - runTaken_) * channels));
  for (; runTaken_ < target; ++runTaken_) {
    const double tapeMs = runTapeMs_ + static_cast<double>(runTaken_) * 1000.0 / format_.rate;
    for (int c = 0; c < channels; ++c) appendTo.push_back(mic_->sampleAt(tapeMs, c, channels));
  }
}

bool VirtualCapture::setPaused(bool paused) {
  const std::int64_t nowMs = now();
  if (paused && running_) {
    // Saved now, because the next startRun() resets the run's start and runTaken_.
    collect(nowMs, pending_);
    running_ = false;
    mic_->endCapture(nowMs);
  } else if (!paused && !running_) {
    startRun(nowMs);
  }
  return true;
}

void VirtualCapture::takeFrames(SampleBlock& appendTo) {
  // Samples from earlier runs go first, which keeps the recording in order.
  appendTo.insert(appendTo.end(), pending_.begin(), pending_.end());
  pending_.clear();
  if (running_) collect(now(), appendTo);
}

}  // namespace platform::mm
