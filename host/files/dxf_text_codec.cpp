/*
 * Converts text in a drawing's code page to UTF-8, in place. The constructor turns the code page
 * name into one iconv knows and opens a single converter, which decode reuses for each string and
 * the destructor closes.
 */
#include "files/dxf_text_codec.h"

#include <cctype>
#include <vector>

#include "db/group_values.h"

namespace hostcad::files {

std::string iconvName(std::string_view codePage) {
  std::string name(db::trimBlanks(codePage));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // "ansi_932" gives "CP932" and "dos850" gives "CP850"; other names pass through in upper case.
  if (name.rfind("ANSI_", 0) == 0) return "CP" + name.substr(5);
  if (name.rfind("DOS", 0) == 0) return "CP" + name.substr(3);
  return name.empty() ? "CP1252" : name;
}

DxfTextDecoder::DxfTextDecoder(std::string_view codePage) {
  converter_ = iconv_open("UTF-8", iconvName(codePage).c_str());
  if (converter_ == reinterpret_cast<iconv_t>(-1)) converter_ = iconv_open("UTF-8", "CP1252");
}

DxfTextDecoder::~DxfTextDecoder() {
  if (converter_ != reinterpret_cast<iconv_t>(-1)) iconv_close(converter_);
}

void DxfTextDecoder::decode(std::string& text) {
  bool plain = true;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      plain = false;
      break;
    }
  }
  // Pure ASCII text skips conversion and stays untouched.
  if (!plain && converter_ != reinterpret_cast<iconv_t>(-1)) {
    std::string out;
    std::vector<char> buffer(text.size() * 4 + 4);
    char* in = text.data();
    std::size_t inLeft = text.size();
    // The converter outlives each call, so any shift state left by the previous string is cleared
    // first.
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
      char* outPtr = buffer.data();
      std::size_t outLeft = buffer.size();
      std::size_t result = iconv(converter_, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
      if (result == static_cast<std::size_t>(-1) && inLeft > 0) {
        // A byte the code page does not have becomes the replacement character.
        out.append("\xEF\xBF\xBD");
        // iconv stops with in at the byte it rejected; stepping over it lets the loop go on and
        // end.
        ++in;
        --inLeft;
      }
    }
    text = std::move(out);
  }
}

}  // namespace hostcad::files
