/*
 * Reaches the sound server through one shared connection. Starting a stream first runs
 * checkAvailable(), which connects if necessary and reports the reason on failure, so the stream
 * classes are entered only after a successful check.
 */
#include "mm/pulse_backend.h"

#include "mm/audio_unavailable.h"
#include "mm/pulse_streams.h"

namespace platform::mm {

MCIERROR PulseBackend::checkAvailable() {
  const auto connection = pulseConnection();
  if (!connection) {
    reportAudioUnavailable("libpulse's main loop thread could not start");
    return MCIERR_DEVICE_NOT_READY;
  }
  // ensureReady() waits on the main loop and needs its lock; the failure reason is read under the
  // same lock.
  PulseConnection::Lock lock(*connection);
  const MCIERROR error = connection->ensureReady();
  if (error) reportAudioUnavailable(connection->failureReason());
  return error;
}

MCIERROR PulseBackend::startPlayback(std::shared_ptr<const SampleBlock> samples, StreamFormat format,
                                     std::int64_t fromFrame, std::int64_t toFrame,
                                     std::unique_ptr<PlaybackStream>& stream) {
  if (const MCIERROR error = checkAvailable()) return error;
  return PulsePlayback::start(pulseConnection(), std::move(samples), format, fromFrame, toFrame, stream);
}

MCIERROR PulseBackend::startCapture(StreamFormat format, std::unique_ptr<CaptureStream>& stream) {
  if (const MCIERROR error = checkAvailable()) return error;
  return PulseCapture::start(pulseConnection(), format, stream);
}

}  // namespace platform::mm
