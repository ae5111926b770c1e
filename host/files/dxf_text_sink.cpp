/*
 * Formats each group as two lines in a memory buffer and hands it to the file once kBuffer bytes
 * have gathered. A failed write is remembered, and later flushes return false.
 */
#include "files/dxf_text_sink.h"

#include <charconv>

namespace hostcad::files {

void DxfTextSink::put(int code, std::string_view value) {
  char digits[8];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, code);
  std::size_t length = static_cast<std::size_t>(end - digits);
  // Code 0 becomes "  0"; 1071 is written unpadded.
  if (length < 3) buffer_.append(3 - length, ' ');
  buffer_.append(digits, length);
  buffer_.push_back('\n');
  buffer_.append(value);
  buffer_.push_back('\n');
  if (buffer_.size() >= kBuffer) flush();
}

bool DxfTextSink::flush() {
  if (failed_) return false;
  if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
  buffer_.clear();
  return !failed_;
}

}  // namespace hostcad::files
