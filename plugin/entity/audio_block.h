// The recorded WAV bytes of a voice mark: one malloc block, owned by the mark alone.
#pragma once

#include <cstdlib>

class AudioBlock {
 public:
  AudioBlock() = default;
  AudioBlock(const AudioBlock&) = delete;
  AudioBlock& operator=(const AudioBlock&) = delete;
  ~AudioBlock() { reset(); }

  unsigned char* get() const { return bytes_; }
  explicit operator bool() const { return bytes_ != nullptr; }
  // Takes a block obtained with malloc (or null), releasing the one held before.
  void reset(unsigned char* bytes = nullptr) {
    if (bytes_ != nullptr) std::free(bytes_);
    bytes_ = bytes;
  }

 private:
  unsigned char* bytes_ = nullptr;
};
