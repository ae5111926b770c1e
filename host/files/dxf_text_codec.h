// Text of DXF files older than AC1021 is in the code page their header names ($DWGCODEPAGE);
// the host keeps all text as UTF-8. Characters outside the code page are written \U+XXXX in
// such files; they become the characters themselves, since the host writes UTF-8 files, where
// other readers take names and references as they stand.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace hostcad::files {

class DxfTextDecoder {
 public:
  // A code page the system cannot convert is read as Windows-1252, which every byte is valid in.
  explicit DxfTextDecoder(std::string_view codePage);
  ~DxfTextDecoder();
  DxfTextDecoder(const DxfTextDecoder&) = delete;
  DxfTextDecoder& operator=(const DxfTextDecoder&) = delete;

  // The text in UTF-8, its \U+XXXX escapes decoded.
  void decode(std::string& text);

 private:
  iconv_t converter_;
};

// Replaces each \U+XXXX escape (four hex digits, not a surrogate) by its character in UTF-8.
void decodeUnicodeEscapes(std::string& text);

// The name iconv knows a DXF code page by ("ANSI_1252" is "CP1252").
std::string iconvName(std::string_view codePage);

}  // namespace hostcad::files
