// The recorded WAV file a voice mark carries: its bytes and their count, held together in one
// malloc block that the holder alone owns. Size 0 means no audio, and then no block is held.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "gui/cstring.h"

class VoiceAudio {
 public:
  // Why a file could not be taken in; the system error (errno) says more where there is one.
  enum class Load { Loaded, NotOpened, TooLarge, OutOfMemory, NotRead };

  VoiceAudio() = default;
  VoiceAudio(const VoiceAudio&) = delete;
  VoiceAudio& operator=(const VoiceAudio&) = delete;

  const unsigned char* bytes() const { return bytes_.get(); }
  std::uint32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  void clear();
  // Copies size bytes; false, with no audio left, when no block of that size can be had.
  bool assign(const unsigned char* bytes, std::uint32_t size);
  // Replaces the audio with a block of size bytes for the caller to fill; null, with no audio
  // left, when size is 0 or no such block can be had.
  unsigned char* replaceWith(std::uint32_t size);
  // Makes the block size bytes long, keeping the bytes both sizes cover; those past the old size
  // are for the caller to fill. Null when size is 0 (no audio is left then), or when no block of
  // that size can be had (the audio is left as it was).
  unsigned char* resize(std::uint32_t size);
  void swap(VoiceAudio& other) noexcept;

  // Takes in the whole file; on any failure the audio is left empty.
  Load loadFile(const CString& path);
  // Writes the bytes into an existing file of the caller's, replacing what it held; false
  // with errno set when they could not all be written.
  bool writeFile(const CString& path) const;

  // How many seconds of sound the WAV bytes hold, counting only the sound data that is really
  // there (a file cut short claims more in its header); none when the bytes are not a PCM WAV
  // file that can be measured.
  std::optional<double> soundSeconds() const;

 private:
  struct FreeBlock {
    void operator()(unsigned char* block) const { std::free(block); }
  };
  std::unique_ptr<unsigned char, FreeBlock> bytes_;
  std::uint32_t size_ = 0;
};
