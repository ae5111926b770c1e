// Binary DXF as a stream of groups. After the sentinel each group is its code (one byte, or 255
// and two more, in files before R13; two bytes from R13 on) and its value in the code's own
// form: text ends with a zero byte, numbers are little-endian, a chunk of bytes starts with its
// length. Values come out as the text DXF would hold them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "files/dxf_group_source.h"

namespace hostcad::files {

// What a binary DXF file starts with.
inline constexpr std::string_view kBinaryDxfSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

class BinaryDxfTokens : public GroupSource {
 public:
  // The file stands just after its sentinel.
  BinaryDxfTokens(std::FILE* file, std::uint64_t size);

  std::string place(std::uint64_t position) const override { return "byte " + std::to_string(position); }

 protected:
  bool read(db::Group& group) override;

 private:
  // True when count more bytes are there to take.
  bool have(std::size_t count);
  const unsigned char* take(std::size_t count);
  bool readText(std::string& text);
  bool damaged(const std::string& what);

  std::FILE* file_;
  std::uint64_t left_;
  std::vector<unsigned char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  // The file's offset of the buffer's first byte.
  std::uint64_t offset_;
  bool wideCodes_ = false;
  bool first_ = true;
};

}  // namespace hostcad::files
