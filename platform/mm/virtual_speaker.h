// The virtual backend's loudspeaker: mixes what the devices play into a WAV file along the
// host clock's time line. The file starts with the first sound and takes its rate and channel
// count; gaps between sounds are silence, and it ends with the end of the last sound. It is
// written as time passes (whenever a sound starts or ends, and at each sync), with its header
// kept valid after every write, up to a limit of sample bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mm/backend.h"

struct sf_private_tag;

namespace platform::mm {

// The most sample bytes a WAV file's 32-bit sizes can count, with room for its header.
inline constexpr std::int64_t kMaxSpeakerBytes = 0xFFFFFFFFll - 0x10000;

class VirtualSpeaker {
 public:
  // The file never holds more than maxBytes of samples: past that the speaker says so once, on
  // standard error, and writes no more.
  explicit VirtualSpeaker(std::string path, std::int64_t maxBytes = kMaxSpeakerBytes);
  ~VirtualSpeaker();
  VirtualSpeaker(const VirtualSpeaker&) = delete;
  VirtualSpeaker& operator=(const VirtualSpeaker&) = delete;

  // Frames [fromFrame, toFrame) of samples start to be heard at nowMs; returns the sound's id.
  int begin(std::shared_ptr<const SampleBlock> samples, StreamFormat format, std::int64_t fromFrame,
            std::int64_t toFrame, std::int64_t nowMs);
  // The sound stops being heard at nowMs.
  void end(int id, std::int64_t nowMs);
  // Writes everything heard up to nowMs (silence after the last sound waits for the next one).
  void renderUntil(std::int64_t nowMs);
  // Closes the file; a speaker that never played writes an empty 8000 Hz mono file.
  void finish();

 private:
  struct Sound {
    int id;
    std::shared_ptr<const SampleBlock> samples;
    StreamFormat format;
    std::int64_t fromFrame;
    std::int64_t toFrame;
    std::int64_t startMs;
  };

  bool openFile(StreamFormat format);
  std::int64_t frameAt(std::int64_t ms) const;
  void renderTo(std::int64_t targetFrame);

  std::string path_;
  std::int64_t maxBytes_;
  bool full_ = false;
  sf_private_tag* file_ = nullptr;
  StreamFormat fileFormat_;
  std::int64_t originMs_ = 0;
  std::int64_t writtenFrames_ = 0;
  std::vector<Sound> sounds_;
  int nextId_ = 1;
  bool failed_ = false;
};

}  // namespace platform::mm
