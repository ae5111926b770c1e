// Groups as the text of a DXF file: the code right-aligned in three columns on one line, the
// value on the next, written through a large buffer.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

#include "files/dxf_out_filer.h"

namespace hostcad::files {

class DxfTextSink : public GroupSink {
 public:
  explicit DxfTextSink(std::FILE* file) : file_(file), buffer_(new char[kBuffer + kSlack]) {}
  ~DxfTextSink() override { flush(); }
  DxfTextSink(const DxfTextSink&) = delete;
  DxfTextSink& operator=(const DxfTextSink&) = delete;

  void put(int code, std::string_view value) override;
  bool flush();
  bool failed() const { return failed_; }

 private:
  // Writes what the buffer holds, then the group straight to the file: it is too long to be worth
  // copying, or its code has no line made for it.
  void putLong(std::string_view head, std::string_view value);

  static constexpr std::size_t kBuffer = 1 << 22;
  // A code's line is copied as a whole word, which may run a few bytes past the group.
  static constexpr std::size_t kSlack = 8;
  // A group whose code and value fit in this many bytes is copied into the buffer whole.
  static constexpr std::size_t kShortGroup = 1 << 16;
  std::FILE* file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace hostcad::files
