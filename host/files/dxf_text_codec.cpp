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

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

void decodeUnicodeEscapes(std::string& text) {
  std::size_t at = text.find("\\U+");
  if (at == std::string::npos) return;
  std::string out(text, 0, at);
  while (at < text.size()) {
    if (text.compare(at, 3, "\\U+") == 0 && at + 7 <= text.size()) {
      char32_t c = 0;
      bool hex = true;
      for (std::size_t i = at + 3; i < at + 7 && hex; ++i) {
        int digit = hexValue(text[i]);
        hex = digit >= 0;
        c = c * 16 + static_cast<char32_t>(hex ? digit : 0);
      }
      if (hex && (c < 0xD800 || c > 0xDFFF)) {
        appendUtf8(c, out);
        at += 7;
        continue;
      }
    }
    out.push_back(text[at++]);
  }
  text = std::move(out);
}

void DxfTextDecoder::decode(std::string& text) {
  bool plain = true;
  bool escaped = false;
  for (char c : text) {
    plain = plain && static_cast<unsigned char>(c) < 0x80;
    escaped = escaped || c == '\\';
  }
  if (!plain && converter_ != reinterpret_cast<iconv_t>(-1)) {
    std::string out;
    std::vector<char> buffer(text.size() * 4 + 4);
    char* in = text.data();
    std::size_t inLeft = text.size();
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
      char* outPtr = buffer.data();
      std::size_t outLeft = buffer.size();
      std::size_t result = iconv(converter_, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
      if (result == static_cast<std::size_t>(-1) && inLeft > 0) {
        // A byte the code page does not have becomes the replacement character.
        out.append("\xEF\xBF\xBD");
        ++in;
        --inLeft;
      }
    }
    text = std::move(out);
  }
  // After the code page: the escapes' characters are UTF-8 already.
  if (escaped) decodeUnicodeEscapes(text);
}

}  // namespace hostcad::files
