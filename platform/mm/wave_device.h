// One open waveaudio device: a waveform and what the device is doing with it. The device is
// told what to do by the multimedia control interface and asks its stream, whenever it is
// asked anything, how far playing or recording has come.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mm/backend.h"
#include "mm/waveform.h"

namespace platform::mm {

class WaveDevice {
 public:
  enum class Mode { Stopped, Playing, Recording, Paused, NotReady };

  // An element of "" opens a new, empty waveform; anything else is read as a WAV file.
  static MCIERROR open(const std::string& element, std::unique_ptr<WaveDevice>& device);
  ~WaveDevice();

  // Plays [fromMs, toMs) (defaults: the current position and the end). waitForEnd blocks
  // until the sound has been heard.
  MCIERROR play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs, bool waitForEnd);
  // Records at the end of the waveform until stopped.
  MCIERROR record();
  MCIERROR pause();
  MCIERROR resume();
  MCIERROR stop();
  MCIERROR save(const std::string& path);
  MCIERROR setFormat(const WaveFormat& format);
  const WaveFormat& format() const { return waveform_.format(); }

  Mode mode();
  // Every figure is truncated to whole milliseconds.
  std::int64_t lengthMs();
  std::int64_t positionMs();

 private:
  explicit WaveDevice(Waveform waveform) : waveform_(std::move(waveform)) {}
  // Brings the position and the waveform up to date with the stream, and notices the end of
  // a sound or the loss of the stream.
  void update();
  void endPlayback();
  void endRecording();
  MCIERROR setPaused(bool paused);

  enum class Activity { None, Playing, Recording };

  Waveform waveform_;
  Activity activity_ = Activity::None;
  bool paused_ = false;
  bool failed_ = false;  // the sound system lost the stream
  std::int64_t positionFrames_ = 0;
  std::int64_t playFromFrame_ = 0;
  std::int64_t playToFrame_ = 0;
  std::unique_ptr<PlaybackStream> playback_;
  std::unique_ptr<CaptureStream> capture_;
};

}  // namespace platform::mm
