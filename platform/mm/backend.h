// What a waveaudio device needs from a sound system: streams that play a block of samples and
// streams that capture samples. The system backend talks to the desktop's sound server; the
// virtual backend plays into a WAV file and captures from one, paced by the host clock.
//
// Samples are 32-bit floats, interleaved by channel; a frame is one sample of every channel.
// Streams are made, used and destroyed on the user-interface thread; a backend may feed them
// from a thread of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "os/mmsystem.h"

namespace platform::mm {

struct StreamFormat {
  int rate = 0;
  int channels = 0;
};

using SampleBlock = std::vector<float>;

class PlaybackStream {
 public:
  virtual ~PlaybackStream() = default;
  // Corks or uncorks; false when the sound system did not carry it out.
  virtual bool setPaused(bool paused) = 0;
  // How many frames of the block, counted from the first frame given to the stream, have been
  // heard so far. Stops moving while paused.
  virtual std::int64_t heardFrames() = 0;
  // True once every frame has been heard.
  virtual bool finished() = 0;
  // True once the sound system has lost the stream (the server went away, for instance).
  virtual bool failed() = 0;
  // Blocks until the stream has finished or failed (a play that waits). Not while paused.
  virtual void waitUntilFinished() = 0;
};

class CaptureStream {
 public:
  virtual ~CaptureStream() = default;
  virtual bool setPaused(bool paused) = 0;
  // Appends every frame captured since the last call.
  virtual void takeFrames(SampleBlock& appendTo) = 0;
  virtual bool failed() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Whether a device can be opened at all (0, or the MCI error that open reports).
  virtual MCIERROR checkAvailable() = 0;
  // Plays frames [fromFrame, toFrame) of samples; samples stays alive as long as the stream.
  virtual MCIERROR startPlayback(std::shared_ptr<const SampleBlock> samples, StreamFormat format,
                                 std::int64_t fromFrame, std::int64_t toFrame,
                                 std::unique_ptr<PlaybackStream>& stream) = 0;
  virtual MCIERROR startCapture(StreamFormat format, std::unique_ptr<CaptureStream>& stream) = 0;
  // Brings the backend's own outputs (files) up to the present moment.
  virtual void sync() {}
};

// The backend chosen by configureAudio (the system one unless told otherwise).
Backend& currentBackend();

}  // namespace platform::mm
