// Groups as the text of a DXF file: the code right-aligned in three columns on one line, the
// value on the next, written through a large buffer.
#pragma once

#include <cstdio>
#include <string>

#include "files/dxf_out_filer.h"

namespace hostcad::files {

class DxfTextSink : public GroupSink {
 public:
  explicit DxfTextSink(std::FILE* file) : file_(file) { buffer_.reserve(kBuffer + 4096); }
  ~DxfTextSink() override { flush(); }
  DxfTextSink(const DxfTextSink&) = delete;
  DxfTextSink& operator=(const DxfTextSink&) = delete;

  void put(int code, std::string_view value) override;
  bool flush();
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kBuffer = 1 << 22;
  std::FILE* file_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace hostcad::files
