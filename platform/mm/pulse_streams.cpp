#include "mm/pulse_streams.h"

#include <algorithm>

#include "mm/pulse_errors.h"

namespace platform::mm {

namespace {

// Bounds the waits for the server: a stream becoming ready, a cork being acknowledged, and the
// margin past a sound's own length.
constexpr int kCommandTimeoutMs = 2000;
// Small buffers keep the time from a request to sound short; the server refills every few ms.
constexpr pa_usec_t kPlaybackBufferUsec = 40 * PA_USEC_PER_MSEC;
// How much the server is asked to gather per delivery: at 8000 Hz mono, 10 ms are 80 frames, or
// 320 bytes of floats.
constexpr pa_usec_t kCaptureFragmentUsec = 10 * PA_USEC_PER_MSEC;

pa_sample_spec sampleSpec(StreamFormat format) {
  return {PA_SAMPLE_FLOAT32LE, static_cast<uint32_t>(format.rate), static_cast<uint8_t>(format.channels)};
}

// Runs on libpulse's thread. It only wakes the waiter, which looks at the stream's state again
// itself.
void onStreamState(pa_stream*, void* connection) { static_cast<PulseConnection*>(connection)->signal(); }

void onStreamSuccess(pa_stream*, int, void* connection) { static_cast<PulseConnection*>(connection)->signal(); }

// Makes a stream in the device's format (with the lock held). 0 or the MCI error.
MCIERROR makeStream(PulseConnection& connection, StreamFormat format, PulseUse use, const char* name,
                    pa_stream*& stream) {
  if (const MCIERROR error = connection.ensureReady()) return error;
  const pa_sample_spec sampleFormat = sampleSpec(format);
  pa_channel_map map;
  // Checked before a stream exists. A channel count without a standard layout gets auxiliary
  // channels for the rest instead of failing.
  if (!pa_sample_spec_valid(&sampleFormat) ||
      !pa_channel_map_init_extend(&map, sampleFormat.channels, PA_CHANNEL_MAP_WAVEEX)) {
    return use == PulseUse::Capture ? MCIERR_WAVE_INPUTSUNSUITABLE : MCIERR_WAVE_OUTPUTSUNSUITABLE;
  }
  // Goes straight into the owner's stream_, so that whatever fails later, the owner's destructor
  // releases it.
  stream = pa_stream_new(connection.context(), name, &sampleFormat, &map);
  if (!stream) return mciErrorFromPulse(pa_context_errno(connection.context()), use);
  pa_stream_set_state_callback(stream, onStreamState, &connection);
  return 0;
}

// Waits for a connecting stream to become ready (with the lock held).
MCIERROR awaitReady(PulseConnection& connection, pa_stream* stream, PulseUse use) {
  const bool ready =
      connection.waitFor([stream] { return pa_stream_get_state(stream) != PA_STREAM_CREATING; }, kCommandTimeoutMs);
  if (ready && pa_stream_get_state(stream) == PA_STREAM_READY) return 0;
  const int error =
      connection.contextFailed() || !ready ? PA_ERR_CONNECTIONTERMINATED : pa_context_errno(connection.context());
  return mciErrorFromPulse(error, use);
}

// Stops and releases a stream (with the lock held).
void release(pa_stream*& stream) {
  // Null when makeStream failed before the stream was made.
  if (!stream) return;
  // The callbacks hold bare pointers to the owner or the connection. They go first, so that the
  // disconnect cannot call into an object that is being destroyed.
  pa_stream_set_state_callback(stream, nullptr, nullptr);
  pa_stream_set_write_callback(stream, nullptr, nullptr);
  pa_stream_set_read_callback(stream, nullptr, nullptr);
  if (pa_stream_get_state(stream) == PA_STREAM_READY) pa_stream_disconnect(stream);
  pa_stream_unref(stream);
  stream = nullptr;
}

bool cork(PulseConnection& connection, pa_stream* stream, bool paused) {
  if (connection.contextFailed() || pa_stream_get_state(stream) != PA_STREAM_READY) return false;
  return connection.complete(pa_stream_cork(stream, paused ? 1 : 0, onStreamSuccess, &connection), kCommandTimeoutMs);
}

}  // namespace

PulsePlayback::PulsePlayback(std::shared_ptr<PulseConnection> connection, std::shared_ptr<const SampleBlock> samples,
                             StreamFormat format, std::int64_t fromFrame, std::int64_t toFrame)
    : connection_(std::move(connection)),
      samples_(std::move(samples)),
      format_(format),
      fromFrame_(fromFrame),
      toFrame_(toFrame) {}

MCIERROR PulsePlayback::start(std::shared_ptr<PulseConnection> connection, std::shared_ptr<const SampleBlock> samples,
                              StreamFormat format, std::int64_t fromFrame, std::int64_t toFrame,
                              std::unique_ptr<PlaybackStream>& stream) {
  std::unique_ptr<PulsePlayback> playback(
      new PulsePlayback(connection, std::move(samples), format, fromFrame, toFrame));
  PulseConnection::Lock lock(*connection);
  if (const MCIERROR error = makeStream(*connection, format, PulseUse::Playback, "playback", playback->stream_)) {
    return error;
  }
  pa_stream_set_write_callback(playback->stream_, onWrite, playback.get());
  const pa_sample_spec sampleFormat = sampleSpec(format);
  pa_buffer_attr attributes;
  attributes.maxlength = static_cast<uint32_t>(-1);
  attributes.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kPlaybackBufferUsec, &sampleFormat));
  attributes.prebuf = static_cast<uint32_t>(-1);
  attributes.minreq = static_cast<uint32_t>(-1);
  attributes.fragsize = static_cast<uint32_t>(-1);
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE |
                                                    PA_STREAM_ADJUST_LATENCY);
  if (pa_stream_connect_playback(playback->stream_, nullptr, &attributes, flags, nullptr, nullptr) < 0) {
    return mciErrorFromPulse(pa_context_errno(connection->context()), PulseUse::Playback);
  }
  if (const MCIERROR error = awaitReady(*connection, playback->stream_, PulseUse::Playback)) return error;
  stream = std::move(playback);
  return 0;
}

PulsePlayback::~PulsePlayback() {
  PulseConnection::Lock lock(*connection_);
  if (drain_ != nullptr) {
    pa_operation_cancel(drain_);
    pa_operation_unref(drain_);
  }
  release(stream_);
}

void PulsePlayback::onWrite(pa_stream* stream, size_t bytes, void* self) {
  auto& playback = *static_cast<PulsePlayback*>(self);
  const std::int64_t frameBytes = static_cast<std::int64_t>(sizeof(float)) * playback.format_.channels;
  const std::int64_t left = playback.toFrame_ - playback.fromFrame_ - playback.writtenFrames_;
  const std::int64_t frames = std::min(static_cast<std::int64_t>(bytes) / frameBytes, left);
  if (frames > 0) {
    const float* first =
        playback.samples_->data() + (playback.fromFrame_ + playback.writtenFrames_) * playback.format_.channels;
    // Without a free callback libpulse copies the data, so the block need not outlive the call.
    pa_stream_write(stream, first, static_cast<size_t>(frames * frameBytes), nullptr, 0, PA_SEEK_RELATIVE);
    playback.writtenFrames_ += frames;
  }
  if (playback.writtenFrames_ == playback.toFrame_ - playback.fromFrame_ && !playback.drainRequested_) {
    playback.drainRequested_ = true;
    playback.drain_ = pa_stream_drain(stream, onDrained, self);
  }
}

// The signal is sent even without success, so that waitUntilFinished() checks its condition again.
void PulsePlayback::onDrained(pa_stream*, int success, void* self) {
  auto& playback = *static_cast<PulsePlayback*>(self);
  if (success) playback.drained_ = true;
  playback.connection_->signal();
}

bool PulsePlayback::streamFailed() const {
  return connection_->contextFailed() || pa_stream_get_state(stream_) != PA_STREAM_READY;
}

bool PulsePlayback::setPaused(bool paused) {
  PulseConnection::Lock lock(*connection_);
  return cork(*connection_, stream_, paused);
}

std::int64_t PulsePlayback::heardFrames() {
  PulseConnection::Lock lock(*connection_);
  const std::int64_t total = toFrame_ - fromFrame_;
  if (drained_) return total;
  pa_usec_t usec = 0;
  if (streamFailed() || pa_stream_get_time(stream_, &usec) < 0) usec = 0;
  const auto frames = static_cast<std::int64_t>(usec * static_cast<pa_usec_t>(format_.rate) / PA_USEC_PER_SEC);
  return std::clamp<std::int64_t>(frames, 0, total);
}

bool PulsePlayback::finished() {
  PulseConnection::Lock lock(*connection_);
  return drained_;
}

bool PulsePlayback::failed() {
  PulseConnection::Lock lock(*connection_);
  // A sound that was played to its end does not turn into a failure when the server goes away
  // later.
  return !drained_ && streamFailed();
}

void PulsePlayback::waitUntilFinished() {
  PulseConnection::Lock lock(*connection_);
  // The sound's own length, and a margin for the server's buffers.
  const std::int64_t lengthMs = (toFrame_ - fromFrame_) * 1000 / format_.rate;
  connection_->waitFor([this] { return drained_ || streamFailed(); }, static_cast<int>(lengthMs) + kCommandTimeoutMs);
}

MCIERROR PulseCapture::start(std::shared_ptr<PulseConnection> connection, StreamFormat format,
                             std::unique_ptr<CaptureStream>& stream) {
  std::unique_ptr<PulseCapture> capture(new PulseCapture(connection, format));
  PulseConnection::Lock lock(*connection);
  if (const MCIERROR error = makeStream(*connection, format, PulseUse::Capture, "record", capture->stream_)) {
    return error;
  }
  pa_stream_set_read_callback(capture->stream_, onRead, capture.get());
  const pa_sample_spec sampleFormat = sampleSpec(format);
  pa_buffer_attr attributes;
  attributes.maxlength = static_cast<uint32_t>(-1);
  attributes.tlength = static_cast<uint32_t>(-1);
  attributes.prebuf = static_cast<uint32_t>(-1);
  attributes.minreq = static_cast<uint32_t>(-1);
  attributes.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(kCaptureFragmentUsec, &sampleFormat));
  if (pa_stream_connect_record(capture->stream_, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY) < 0) {
    return mciErrorFromPulse(pa_context_errno(connection->context()), PulseUse::Capture);
  }
  if (const MCIERROR error = awaitReady(*connection, capture->stream_, PulseUse::Capture)) return error;
  stream = std::move(capture);
  return 0;
}

PulseCapture::~PulseCapture() {
  PulseConnection::Lock lock(*connection_);
  release(stream_);
}

void PulseCapture::onRead(pa_stream* stream, size_t, void* self) {
  auto& capture = *static_cast<PulseCapture*>(self);
  const void* data = nullptr;
  size_t bytes = 0;
  // A peek without bytes means an empty buffer, which must not be dropped. A hole has bytes but no
  // data, and needs its drop like any other fragment.
  while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
    // Counts single floats, not frames; the channels stay interleaved as they came.
    const size_t count = bytes / sizeof(float);
    if (data) {
      const auto* samples = static_cast<const float*>(data);
      capture.captured_.insert(capture.captured_.end(), samples, samples + count);
    } else {
      // A hole in the server's buffer: what was lost is heard as silence.
      capture.captured_.insert(capture.captured_.end(), count, 0.0f);
    }
    pa_stream_drop(stream);
  }
}

bool PulseCapture::setPaused(bool paused) {
  PulseConnection::Lock lock(*connection_);
  return cork(*connection_, stream_, paused);
}

void PulseCapture::takeFrames(SampleBlock& appendTo) {
  PulseConnection::Lock lock(*connection_);
  // Copying and clearing under one lock hands each sample over once, with none slipping in between
  // from onRead.
  appendTo.insert(appendTo.end(), captured_.begin(), captured_.end());
  captured_.clear();
}

bool PulseCapture::failed() {
  PulseConnection::Lock lock(*connection_);
  return connection_->contextFailed() || pa_stream_get_state(stream_) != PA_STREAM_READY;
}

}  // namespace platform::mm
