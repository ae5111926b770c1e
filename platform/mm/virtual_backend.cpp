/*
 * Gives out streams that share one speaker and one microphone, and renders the speaker up to the
 * host clock's time on sync().
 */
#include "mm/virtual_backend.h"

#include "mm/virtual_streams.h"
#include "ui/clock.h"

namespace platform::mm {

// Streams may still share the speaker, so the file is closed here rather than when the last owner
// goes.
VirtualBackend::~VirtualBackend() {
  if (speaker_) speaker_->finish();
}

MCIERROR VirtualBackend::startPlayback(std::shared_ptr<const SampleBlock> samples, StreamFormat format,
                                       std::int64_t fromFrame, std::int64_t toFrame,
                                       std::unique_ptr<PlaybackStream>& stream) {
  stream = std::make_unique<VirtualPlayback>(speaker_, std::move(samples), format, fromFrame, toFrame);
  return 0;
}

MCIERROR VirtualBackend::startCapture(StreamFormat format, std::unique_ptr<CaptureStream>& stream) {
  stream = std::make_unique<VirtualCapture>(mic_, format);
  return 0;
}

void VirtualBackend::sync() {
  if (speaker_) speaker_->renderUntil(Clock::instance().nowMs());
}

}  // namespace platform::mm
