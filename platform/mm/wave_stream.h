// What libsndfile reads of a WAV file once the chunk walk has found it sound: a RIFF header of
// our own making (the file's format chunk, its fact value when it has one, and a data chunk of
// the size the file really holds), followed by the file's sample bytes. No other chunk of the
// file reaches the decoder, whose parsing of lists and metadata is where crafted files hang it.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <vector>

#include "mm/wave_chunks.h"

namespace platform::mm {

class WaveStream {
 public:
  // fd stays owned by the caller and open while the stream is read. False when the format or
  // fact bytes cannot be read.
  bool open(int fd, const WaveLayout& layout);

  // The callbacks for sf_open_virtual, with this object as their user data.
  static SF_VIRTUAL_IO& callbacks();

 private:
  static sf_count_t length(void* self);
  static sf_count_t seek(sf_count_t offset, int whence, void* self);
  static sf_count_t read(void* into, sf_count_t count, void* self);
  static sf_count_t write(const void* from, sf_count_t count, void* self);
  static sf_count_t tell(void* self);

  int fd_ = -1;
  std::vector<unsigned char> header_;
  std::uint64_t dataOffset_ = 0;
  std::uint64_t dataSize_ = 0;
  std::uint64_t position_ = 0;
};

}  // namespace platform::mm
