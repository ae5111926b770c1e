#include "files/dxf_text_sink.h"

#include <charconv>
#include <cstring>

namespace hostcad::files {

void DxfTextSink::put(int code, std::string_view value) {
  // The code right-aligned in three columns (a code has at most four digits), its line end, the
  // value and its line end, copied into the buffer in one piece.
  char head[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  auto [end, ec] = std::to_chars(head + 3, head + sizeof head, code);
  std::size_t digits = static_cast<std::size_t>(end - (head + 3));
  const char* start = digits < 3 ? head + digits : head + 3;
  std::size_t width = static_cast<std::size_t>(end - start);
  std::size_t at = buffer_.size();
  buffer_.resize(at + width + value.size() + 2);
  char* out = buffer_.data() + at;
  std::memcpy(out, start, width);
  out[width] = '\n';
  if (!value.empty()) std::memcpy(out + width + 1, value.data(), value.size());
  out[width + 1 + value.size()] = '\n';
  if (buffer_.size() >= kBuffer) flush();
}

bool DxfTextSink::flush() {
  if (failed_) return false;
  if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
  buffer_.clear();
  return !failed_;
}

}  // namespace hostcad::files
