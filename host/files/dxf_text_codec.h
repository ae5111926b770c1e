// Text of DXF files older than AC1021 is in the code page their header names ($DWGCODEPAGE);
// the host keeps all text as UTF-8. Characters outside the code page are written \U+XXXX in
// such files, which text keeps as it is: it means the same in every version.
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

  void decode(std::string& text);

 private:
  iconv_t converter_;
};

// The name iconv knows a DXF code page by ("ANSI_1252" is "CP1252").
std::string iconvName(std::string_view codePage);

}  // namespace hostcad::files
