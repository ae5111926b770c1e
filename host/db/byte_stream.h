// Where a binary filer's bytes go and come from: memory for copies and undo records, a file
// for drawings. A source always knows how many bytes it still holds, so that no length read
// from it is trusted beyond them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace hostcad::db {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool write(const void* bytes, std::size_t count) = 0;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // All count bytes, or false with nothing taken.
  virtual bool read(void* bytes, std::size_t count) = 0;
  virtual std::uint64_t remaining() const = 0;
};

class MemorySink : public ByteSink {
 public:
  bool write(const void* bytes, std::size_t count) override;
  const std::vector<unsigned char>& bytes() const { return bytes_; }
  std::vector<unsigned char> take() { return std::move(bytes_); }

 private:
  std::vector<unsigned char> bytes_;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  bool read(void* bytes, std::size_t count) override;
  std::uint64_t remaining() const override { return bytes_.size() - offset_; }
  std::size_t offset() const { return offset_; }

 private:
  std::span<const unsigned char> bytes_;
  std::size_t offset_ = 0;
};

// A file written front to back through a large buffer, that can go back to fill in a length.
class FileSink : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  ~FileSink() override;
  bool write(const void* bytes, std::size_t count) override;
  std::uint64_t position() const { return position_; }
  // Overwrites bytes already written at offset (which must lie before the position).
  bool patch(std::uint64_t offset, const void* bytes, std::size_t count);
  bool flush();
  bool failed() const { return failed_; }

 private:
  std::FILE* file_;
  std::vector<unsigned char> buffer_;
  std::uint64_t position_ = 0;
  std::uint64_t flushed_ = 0;
  bool failed_ = false;
};

// An open file being read, and where its stream stands, so that reads in order need no seek.
struct ReadFile {
  std::FILE* file = nullptr;
  std::uint64_t position = 0;
};

// A stretch of an open file: reads never pass its end, whatever a length in the file says.
class FileSource : public ByteSource {
 public:
  FileSource(ReadFile& file, std::uint64_t start, std::uint64_t length);
  bool read(void* bytes, std::size_t count) override;
  std::uint64_t remaining() const override { return end_ - position_; }
  std::uint64_t position() const { return position_; }
  // Moves within the stretch; false outside it.
  bool seek(std::uint64_t position);
  // A stretch of this one, from the current position.
  FileSource sub(std::uint64_t length) const { return FileSource(*file_, position_, length); }

 private:
  ReadFile* file_;
  std::uint64_t position_;
  std::uint64_t end_;
};

}  // namespace hostcad::db
