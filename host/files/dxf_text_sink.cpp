#include "files/dxf_text_sink.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace hostcad::files {

namespace {

// Each code as its line: right-aligned in three columns (a code has at most four digits) and its
// line end, made once for every code a file can hold.
struct CodeLine {
  char text[8];
  unsigned char length;
};

const std::array<CodeLine, 1072>& codeLines() {
  static const auto* const kLines = [] {
    auto* lines = new std::array<CodeLine, 1072>;
    for (int code = 0; code < 1072; ++code) {
      CodeLine& line = (*lines)[static_cast<std::size_t>(code)];
      int length = std::snprintf(line.text, sizeof line.text, "%3d\n", code);
      line.length = static_cast<unsigned char>(length);
    }
    return lines;
  }();
  return *kLines;
}

}  // namespace

void DxfTextSink::put(int code, std::string_view value) {
  // The filer refuses codes a file cannot hold before they come here; the sink still writes them.
  if (code < 0 || code >= 1072) {
    char head[16];
    int length = std::snprintf(head, sizeof head, "%3d\n", code);
    return putLong({head, static_cast<std::size_t>(length)}, value);
  }
  const CodeLine& line = codeLines()[static_cast<std::size_t>(code)];
  const std::size_t size = line.length + value.size() + 1;
  if (size > kShortGroup) return putLong({line.text, line.length}, value);
  if (used_ + size > kBuffer) flush();
  char* out = buffer_.get() + used_;
  std::memcpy(out, line.text, sizeof line.text);
  out += line.length;
  if (!value.empty()) std::memcpy(out, value.data(), value.size());
  out[value.size()] = '\n';
  used_ += size;
}

void DxfTextSink::putLong(std::string_view head, std::string_view value) {
  flush();
  if (failed_) return;
  if (std::fwrite(head.data(), 1, head.size(), file_) != head.size() ||
      std::fwrite(value.data(), 1, value.size(), file_) != value.size() || std::fputc('\n', file_) == EOF)
    failed_ = true;
}

bool DxfTextSink::flush() {
  if (failed_) return false;
  if (used_ != 0 && std::fwrite(buffer_.get(), 1, used_, file_) != used_) failed_ = true;
  used_ = 0;
  return !failed_;
}

}  // namespace hostcad::files
