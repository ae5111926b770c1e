#include "mm/wave_device.h"

namespace platform::mm {

MCIERROR WaveDevice::open(const std::string& element, std::unique_ptr<WaveDevice>& device) {
  // Asked before the file is read, so an unavailable backend is reported ahead of a bad path;
  // device stays untouched on either error.
  if (const MCIERROR error = currentBackend().checkAvailable()) return error;
  Waveform waveform;
  if (!element.empty()) {
    if (const MCIERROR error = Waveform::load(element, waveform)) return error;
  }
  device.reset(new WaveDevice(std::move(waveform)));
  return 0;
}

WaveDevice::~WaveDevice() {
  endPlayback();
  endRecording();
}

void WaveDevice::update() {
  if (playback_) {
    // Asked before failed(), so a stream heard to its end counts as a normal end even if it also
    // reports a failure.
    if (playback_->finished()) {
      endPlayback();
    } else if (playback_->failed()) {
      endPlayback();
      failed_ = true;
    } else {
      positionFrames_ = playFromFrame_ + playback_->heardFrames();
    }
  }
  if (capture_) {
    SampleBlock frames;
    capture_->takeFrames(frames);
    waveform_.append(frames);
    positionFrames_ = waveform_.frames();
    // Checked after the frames are taken, so sound captured before the loss stays in the waveform.
    if (capture_->failed()) {
      endRecording();
      failed_ = true;
    }
  }
}

void WaveDevice::endPlayback() {
  if (playback_) {
    // A lost stream keeps the last position that was read from it.
    if (playback_->finished()) {
      positionFrames_ = playToFrame_;
    } else if (!playback_->failed()) {
      positionFrames_ = playFromFrame_ + playback_->heardFrames();
    }
    playback_.reset();
  }
  if (activity_ == Activity::Playing) activity_ = Activity::None;
  paused_ = false;
}

void WaveDevice::endRecording() {
  if (capture_) {
    SampleBlock frames;
    capture_->takeFrames(frames);
    waveform_.append(frames);
    capture_.reset();
    positionFrames_ = waveform_.frames();
  }
  if (activity_ == Activity::Recording) activity_ = Activity::None;
  paused_ = false;
}

MCIERROR WaveDevice::play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs, bool waitForEnd) {
  update();
  endRecording();
  endPlayback();
  failed_ = false;
  const std::int64_t length = lengthMs();
  if ((fromMs && *fromMs > length) || (toMs && *toMs > length)) return MCIERR_OUTOFRANGE;
  const std::int64_t from = fromMs ? waveform_.framesFromMs(*fromMs) : positionFrames_;
  const std::int64_t to = toMs ? waveform_.framesFromMs(*toMs) : waveform_.frames();
  if (from > to) return MCIERR_OUTOFRANGE;
  positionFrames_ = from;
  if (from == to) return 0;
  if (const MCIERROR error =
          currentBackend().startPlayback(waveform_.samples(), waveform_.streamFormat(), from, to, playback_)) {
    return error;
  }
  activity_ = Activity::Playing;
  playFromFrame_ = from;
  playToFrame_ = to;
  if (waitForEnd) {
    playback_->waitUntilFinished();
    update();
  }
  return 0;
}

MCIERROR WaveDevice::record() {
  update();
  endPlayback();
  // Recording again while paused resumes; while running it changes nothing.
  if (activity_ == Activity::Recording) return paused_ ? setPaused(false) : 0;
  failed_ = false;
  if (const MCIERROR error = currentBackend().startCapture(waveform_.streamFormat(), capture_)) return error;
  activity_ = Activity::Recording;
  positionFrames_ = waveform_.frames();
  return 0;
}

MCIERROR WaveDevice::setPaused(bool paused) {
  if (activity_ == Activity::None || paused_ == paused) return 0;
  // Any activity other than None holds one stream, so capture_ is set when playback_ is null.
  const bool done = playback_ ? playback_->setPaused(paused) : capture_->setPaused(paused);
  if (!done) {
    update();
    return MCIERR_HARDWARE;
  }
  paused_ = paused;
  update();
  return 0;
}

MCIERROR WaveDevice::pause() {
  update();
  return setPaused(true);
}

MCIERROR WaveDevice::resume() {
  update();
  return setPaused(false);
}

MCIERROR WaveDevice::stop() {
  update();
  endPlayback();
  endRecording();
  failed_ = false;
  return 0;
}

MCIERROR WaveDevice::save(const std::string& path) {
  update();
  return waveform_.save(path);
}

MCIERROR WaveDevice::setFormat(const WaveFormat& format) {
  update();
  // A paused stream counts as active too.
  if (activity_ != Activity::None) return MCIERR_NONAPPLICABLE_FUNCTION;
  return waveform_.setFormat(format);
}

WaveDevice::Mode WaveDevice::mode() {
  update();
  // A lost stream shows as NotReady until play, record or stop clears the flag.
  if (failed_) return Mode::NotReady;
  if (activity_ != Activity::None && paused_) return Mode::Paused;
  if (activity_ == Activity::Playing) return Mode::Playing;
  if (activity_ == Activity::Recording) return Mode::Recording;
  return Mode::Stopped;
}

std::int64_t WaveDevice::lengthMs() {
  update();
  return waveform_.msFromFrames(waveform_.frames());
}

std::int64_t WaveDevice::positionMs() {
  update();
  return waveform_.msFromFrames(positionFrames_);
}

}  // namespace platform::mm
