#include "mm/virtual_speaker.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mm/sample_reader.h"

namespace platform::mm {

VirtualSpeaker::VirtualSpeaker(std::string path, std::int64_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

VirtualSpeaker::~VirtualSpeaker() { finish(); }

bool VirtualSpeaker::openFile(StreamFormat format) {
  SF_INFO info{};
  info.samplerate = format.rate;
  info.channels = format.channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  file_ = sf_open(path_.c_str(), SFM_WRITE, &info);
  if (!file_) {
    // configureAudio made sure the file could be written; if it no longer can, the speaker
    // goes quiet rather than failing the devices that play.
    failed_ = true;
    return false;
  }
  // Sounds are added together and may exceed full scale; clipping keeps such sums from wrapping
  // round in the 16-bit samples.
  sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  sf_command(file_, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  fileFormat_ = format;
  return true;
}

int VirtualSpeaker::begin(std::shared_ptr<const SampleBlock> samples, StreamFormat format, std::int64_t fromFrame,
                          std::int64_t toFrame, std::int64_t nowMs) {
  if (!file_ && !failed_ && openFile(format)) originMs_ = nowMs;
  if (file_) renderTo(frameAt(nowMs));
  const int id = nextId_++;
  sounds_.push_back({id, std::move(samples), format, fromFrame, toFrame, nowMs});
  return id;
}

void VirtualSpeaker::end(int id, std::int64_t nowMs) {
  renderUntil(nowMs);
  std::erase_if(sounds_, [id](const Sound& sound) { return sound.id == id; });
}

std::int64_t VirtualSpeaker::frameAt(std::int64_t ms) const {
  return std::max<std::int64_t>(0, (ms - originMs_) * fileFormat_.rate / 1000);
}

void VirtualSpeaker::renderUntil(std::int64_t nowMs) {
  if (!file_ || sounds_.empty()) return;
  // The frame after the last one that any sound reaches.
  double lastEnd = 0;
  for (const Sound& sound : sounds_) {
    const double start = static_cast<double>(sound.startMs - originMs_) * fileFormat_.rate / 1000.0;
    const double length = static_cast<double>(sound.toFrame - sound.fromFrame) * fileFormat_.rate / sound.format.rate;
    lastEnd = std::max(lastEnd, std::ceil(start + length));
  }
  renderTo(std::min(frameAt(nowMs), static_cast<std::int64_t>(lastEnd)));
}

void VirtualSpeaker::renderTo(std::int64_t target) {
  const int channels = fileFormat_.channels;
  // Silence between sounds at a high rate and channel count adds up: the file stops at what a
  // WAV file can hold rather than filling the disk.
  const std::int64_t maxFrames = maxBytes_ / (2 * channels);
  if (target > maxFrames) {
    target = maxFrames;
    if (!full_) {
      full_ = true;
      std::fprintf(stderr,
                   "hostcad: the speaker file %s is full (%lld bytes of sound); what plays later is not "
                   "written\n",
                   path_.c_str(), static_cast<long long>(maxFrames * 2 * channels));
    }
  }
  constexpr std::int64_t kChunk = 4096;
  SampleBlock chunk;
  while (writtenFrames_ < target) {
    const std::int64_t count = std::min(kChunk, target - writtenFrames_);
    chunk.assign(static_cast<std::size_t>(count * channels), 0.0f);
    for (const Sound& sound : sounds_) {
      const SampleReader reader(*sound.samples, sound.format.channels);
      for (std::int64_t i = 0; i < count; ++i) {
        const double ms =
            static_cast<double>(originMs_) + static_cast<double>(writtenFrames_ + i) * 1000.0 / fileFormat_.rate;
        const double offset = (ms - static_cast<double>(sound.startMs)) * sound.format.rate / 1000.0;
        if (offset < 0) continue;
        const double frame = static_cast<double>(sound.fromFrame) + offset;
        if (frame >= static_cast<double>(sound.toFrame)) break;
        for (int c = 0; c < channels; ++c)
          chunk[static_cast<std::size_t>(i * channels + c)] += reader.sampleAt(frame, c, channels);
      }
    }
    sf_writef_float(file_, chunk.data(), count);
    writtenFrames_ += count;
  }
}

void VirtualSpeaker::finish() {
  if (!file_ && !failed_) openFile({8000, 1});
  if (file_) sf_close(file_);
  file_ = nullptr;
  // Also marks the speaker as closed: a later begin() would otherwise open the path again and
  // overwrite the recording.
  failed_ = true;
}

}  // namespace platform::mm
