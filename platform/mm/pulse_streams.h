// Streams of the system backend on libpulse. A playback stream is fed from the device's sample
// block by libpulse's thread as the server asks for data, and drained at the end; its position
// is the stream's time as the server reports it (what has reached the loudspeaker). A capture
// stream collects what the server delivers until the device takes it.
#pragma once

#include <memory>

#include "mm/backend.h"
#include "mm/pulse_connection.h"

namespace platform::mm {

class PulsePlayback final : public PlaybackStream {
 public:
  static MCIERROR start(std::shared_ptr<PulseConnection> connection, std::shared_ptr<const SampleBlock> samples,
                        StreamFormat format, std::int64_t fromFrame, std::int64_t toFrame,
                        std::unique_ptr<PlaybackStream>& stream);
  ~PulsePlayback() override;

  bool setPaused(bool paused) override;
  std::int64_t heardFrames() override;
  bool finished() override;
  bool failed() override;
  void waitUntilFinished() override;

 private:
  PulsePlayback(std::shared_ptr<PulseConnection> connection, std::shared_ptr<const SampleBlock> samples,
                StreamFormat format, std::int64_t fromFrame, std::int64_t toFrame);
  static void onWrite(pa_stream* stream, size_t bytes, void* self);
  static void onDrained(pa_stream* stream, int success, void* self);
  bool streamFailed() const;

  std::shared_ptr<PulseConnection> connection_;
  std::shared_ptr<const SampleBlock> samples_;
  StreamFormat format_;
  std::int64_t fromFrame_;
  std::int64_t toFrame_;
  pa_stream* stream_ = nullptr;
  // Touched by libpulse's thread, under the main loop's lock.
  std::int64_t writtenFrames_ = 0;
  bool drainRequested_ = false;
  bool drained_ = false;
  // The drain asked for once everything is written. Kept so that a playback ended while the
  // server still drains cancels it: its reply would otherwise reach a playback that is gone.
  pa_operation* drain_ = nullptr;
};

class PulseCapture final : public CaptureStream {
 public:
  static MCIERROR start(std::shared_ptr<PulseConnection> connection, StreamFormat format,
                        std::unique_ptr<CaptureStream>& stream);
  ~PulseCapture() override;

  bool setPaused(bool paused) override;
  void takeFrames(SampleBlock& appendTo) override;
  bool failed() override;

 private:
  PulseCapture(std::shared_ptr<PulseConnection> connection, StreamFormat format)
      : connection_(std::move(connection)), format_(format) {}
  static void onRead(pa_stream* stream, size_t bytes, void* self);

  std::shared_ptr<PulseConnection> connection_;
  StreamFormat format_;
  pa_stream* stream_ = nullptr;
  SampleBlock captured_;  // filled by libpulse's thread, under the main loop's lock
};

}  // namespace platform::mm
