#include "mm/wave_stream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::mm {

namespace {

void putId(std::vector<unsigned char>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(id[i]));
}

void put32(std::vector<unsigned char>& out, std::uint64_t value) {
  const auto clamped = static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 0xFFFFFFFF));
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(clamped >> shift));
}

bool readAll(int fd, std::uint64_t offset, std::size_t count, unsigned char* into) {
  while (count > 0) {
    const ssize_t got = ::pread(fd, into, count, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    offset += static_cast<std::uint64_t>(got);
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

WaveStream& stream(void* self) { return *static_cast<WaveStream*>(self); }

}  // namespace

bool WaveStream::open(int fd, const WaveLayout& layout) {
  fd_ = fd;
  dataOffset_ = layout.dataOffset;
  dataSize_ = layout.dataSize;
  position_ = 0;
  std::vector<unsigned char> fmt(layout.fmtSize);
  if (!readAll(fd, layout.fmtOffset, fmt.size(), fmt.data())) return false;
  std::vector<unsigned char> fact(4);
  if (layout.hasFact && !readAll(fd, layout.factOffset, fact.size(), fact.data())) return false;

  header_.clear();
  putId(header_, "RIFF");
  put32(header_, 0);  // the RIFF size, filled in below
  putId(header_, "WAVE");
  putId(header_, "fmt ");
  put32(header_, fmt.size());
  header_.insert(header_.end(), fmt.begin(), fmt.end());
  if (fmt.size() % 2 != 0) header_.push_back(0);
  if (layout.hasFact) {
    putId(header_, "fact");
    put32(header_, fact.size());
    header_.insert(header_.end(), fact.begin(), fact.end());
  }
  putId(header_, "data");
  put32(header_, dataSize_);
  const auto riffSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(header_.size() - 8 + dataSize_, 0xFFFFFFFF));
  for (std::size_t i = 0; i < 4; ++i) header_[4 + i] = static_cast<unsigned char>(riffSize >> (8 * i));
  return true;
}

SF_VIRTUAL_IO& WaveStream::callbacks() {
  static SF_VIRTUAL_IO io{&WaveStream::length, &WaveStream::seek, &WaveStream::read, &WaveStream::write,
                          &WaveStream::tell};
  return io;
}

sf_count_t WaveStream::length(void* self) {
  const WaveStream& s = stream(self);
  return static_cast<sf_count_t>(s.header_.size() + s.dataSize_);
}

sf_count_t WaveStream::seek(sf_count_t offset, int whence, void* self) {
  WaveStream& s = stream(self);
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<sf_count_t>(s.position_);
  if (whence == SEEK_END) base = length(self);
  const sf_count_t target = base + offset;
  if (target < 0) return -1;
  s.position_ = static_cast<std::uint64_t>(target);
  return target;
}

sf_count_t WaveStream::read(void* into, sf_count_t count, void* self) {
  WaveStream& s = stream(self);
  auto* out = static_cast<unsigned char*>(into);
  const std::uint64_t end = s.header_.size() + s.dataSize_;
  const std::uint64_t left = end - std::min(end, s.position_);
  std::uint64_t wanted = count > 0 ? std::min<std::uint64_t>(static_cast<std::uint64_t>(count), left) : 0;
  sf_count_t done = 0;
  if (wanted > 0 && s.position_ < s.header_.size()) {
    const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, s.header_.size() - s.position_));
    std::memcpy(out, s.header_.data() + s.position_, part);
    out += part;
    s.position_ += part;
    wanted -= part;
    done += static_cast<sf_count_t>(part);
  }
  if (wanted > 0) {
    const std::uint64_t at = s.dataOffset_ + (s.position_ - s.header_.size());
    const ssize_t got = ::pread(s.fd_, out, static_cast<std::size_t>(wanted), static_cast<off_t>(at));
    if (got > 0) {
      s.position_ += static_cast<std::uint64_t>(got);
      done += got;
    }
  }
  return done;
}

sf_count_t WaveStream::write(const void*, sf_count_t, void*) { return 0; }

sf_count_t WaveStream::tell(void* self) { return static_cast<sf_count_t>(stream(self).position_); }

}  // namespace platform::mm
