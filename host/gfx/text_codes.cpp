#include "gfx/text_codes.h"

namespace hostcad::gfx {

std::u16string expandControlCodes(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != u'%' || i + 2 >= text.size() || text[i + 1] != u'%') {
      out += text[i++];
      continue;
    }
    char16_t code = text[i + 2];
    switch (code) {
      case u'd':
      case u'D':
        out += u'\u00B0';
        i += 3;
        continue;
      case u'p':
      case u'P':
        out += u'\u00B1';
        i += 3;
        continue;
      case u'c':
      case u'C':
        out += u'\u2300';
        i += 3;
        continue;
      case u'%':
        out += u'%';
        i += 3;
        continue;
      case u'u':
      case u'U':
      case u'o':
      case u'O':
        i += 3;
        continue;
      default:
        break;
    }
    if (code >= u'0' && code <= u'9') {
      std::size_t j = i + 2;
      unsigned value = 0;
      while (j < text.size() && j < i + 5 && text[j] >= u'0' && text[j] <= u'9')
        value = value * 10 + (text[j++] - u'0');
      out += static_cast<char16_t>(value);
      i = j;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// Null gives an empty view. The result points into text, which must outlive it.
std::u16string_view textPrefix(const char16_t* text, int length) {
  if (text == nullptr) return {};
  std::u16string_view whole(text);
  if (length < 0 || static_cast<std::size_t>(length) >= whole.size()) return whole;
  return whole.substr(0, static_cast<std::size_t>(length));
}

}  // namespace hostcad::gfx
