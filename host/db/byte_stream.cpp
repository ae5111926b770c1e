#include "db/byte_stream.h"

#include <cstring>

namespace hostcad::db {

namespace {

constexpr std::size_t kBufferSize = 4 << 20;

}  // namespace

bool MemorySink::write(const void* bytes, std::size_t count) {
  auto* p = static_cast<const unsigned char*>(bytes);
  bytes_.insert(bytes_.end(), p, p + count);
  return true;
}

bool MemorySource::read(void* bytes, std::size_t count) {
  if (count > remaining()) return false;
  if (count > 0) std::memcpy(bytes, bytes_.data() + offset_, count);
  offset_ += count;
  return true;
}

FileSink::~FileSink() { flush(); }

bool FileSink::write(const void* bytes, std::size_t count) {
  if (failed_) return false;
  auto* p = static_cast<const unsigned char*>(bytes);
  if (count >= kBufferSize) {
    // Large blocks (audio) go straight to the file, without a copy through the buffer.
    if (!flush() || std::fwrite(p, 1, count, file_) != count) return !(failed_ = true);
    position_ += count;
    flushed_ = position_;
    return true;
  }
  if (buffer_.size() + count > kBufferSize && !flush()) return false;
  buffer_.insert(buffer_.end(), p, p + count);
  position_ += count;
  return true;
}

bool FileSink::patch(std::uint64_t offset, const void* bytes, std::size_t count) {
  if (failed_ || offset + count > position_) return false;
  if (offset >= flushed_) {
    std::memcpy(buffer_.data() + (offset - flushed_), bytes, count);
    return true;
  }
  if (!flush()) return false;
  bool ok = fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fwrite(bytes, 1, count, file_) == count &&
            fseeko(file_, 0, SEEK_END) == 0;
  if (!ok) failed_ = true;
  return ok;
}

bool FileSink::flush() {
  if (failed_) return false;
  if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
  flushed_ += buffer_.size();
  buffer_.clear();
  if (buffer_.capacity() == 0) buffer_.reserve(kBufferSize);
  return !failed_;
}

FileSource::FileSource(ReadFile& file, std::uint64_t start, std::uint64_t length)
    : file_(&file), position_(start), end_(start + length) {}

bool FileSource::read(void* bytes, std::size_t count) {
  if (count > remaining()) return false;
  if (count == 0) return true;
  if (file_->position != position_) {
    if (fseeko(file_->file, static_cast<off_t>(position_), SEEK_SET) != 0) return false;
    file_->position = position_;
  }
  std::size_t got = std::fread(bytes, 1, count, file_->file);
  file_->position += got;
  if (got != count) return false;
  position_ += count;
  return true;
}

bool FileSource::seek(std::uint64_t position) {
  if (position > end_) return false;
  position_ = position;
  return true;
}

}  // namespace hostcad::db
