#include "text/format.h"

#include <cstdio>
#include <cstring>

#include "text/utf.h"

namespace platform {

namespace {

// Long is kept apart from None for strings, where %lS is wide and %S narrow; integer reads both as
// 32 bits.
enum class Length { None, Char, Short, Long, LongLong, Size, Max, PtrDiff, LongDouble, Wide };

// A width or precision of -1 means none was given. A precision of 0 is different: %.0f prints no
// decimals, %f prints six.
struct Conversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  char conversion = 0;
};

// Formats one number by handing a narrow conversion to the C library, which knows every flag.
template <typename T>
std::u16string cNumber(const Conversion& conv, const char* lengthText, T value) {
  // A format such as %-8.3I64d is rebuilt as %-8.3lld. lengthText must fit T, since snprintf reads
  // value by it.
  std::string f = "%" + conv.flags;
  if (conv.width >= 0) f += std::to_string(conv.width);
  if (conv.precision >= 0) f += "." + std::to_string(conv.precision);
  f += lengthText;
  f += conv.conversion;
  char small[128];
  int n = std::snprintf(small, sizeof small, f.c_str(), value);
  if (n < 0) return {};
  // n is the full length without the terminator, even when the text was cut. 1e200 as %f needs 208
  // characters, so it is printed again into a buffer of 209.
  if (static_cast<std::size_t>(n) < sizeof small) return fromUtf8(std::string_view(small, n));
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), f.c_str(), value);
  big.resize(static_cast<std::size_t>(n));
  return fromUtf8(big);
}

// Pads with spaces and never cuts: "ab" with %5s gets three in front, with %-5s three behind. The
// 0 flag has no effect here.
std::u16string padded(const Conversion& conv, std::u16string text) {
  if (conv.width > 0 && text.size() < static_cast<std::size_t>(conv.width)) {
    std::u16string pad(static_cast<std::size_t>(conv.width) - text.size(), u' ');
    bool left = conv.flags.find('-') != std::string::npos;
    text = left ? text + pad : pad + text;
  }
  return text;
}

std::u16string wideString(const Conversion& conv, const char16_t* s) {
  if (s == nullptr) s = u"(null)";
  std::u16string text;
  for (std::size_t i = 0; s[i] != 0 && (conv.precision < 0 || i < static_cast<std::size_t>(conv.precision)); ++i)
    text += s[i];
  return padded(conv, std::move(text));
}

std::u16string narrowString(const Conversion& conv, const char* s) {
  if (s == nullptr) s = "(null)";
  std::u16string text = fromUtf8(s);
  // Precision counts units after conversion, not bytes, so a two-byte é counts as one.
  if (conv.precision >= 0 && text.size() > static_cast<std::size_t>(conv.precision))
    text.resize(static_cast<std::size_t>(conv.precision));
  return padded(conv, std::move(text));
}

std::u16string integer(const Conversion& conv, std::va_list& args) {
  bool isSigned = conv.conversion == 'd' || conv.conversion == 'i';
  switch (conv.length) {
    case Length::LongLong:
    case Length::Max:
      return isSigned ? cNumber(conv, "ll", va_arg(args, long long))
                      : cNumber(conv, "ll", va_arg(args, unsigned long long));
    case Length::Size:
    case Length::PtrDiff:
      // Read at their own size, then widened to fit the ll that snprintf is given.
      return isSigned ? cNumber(conv, "ll", static_cast<long long>(va_arg(args, std::ptrdiff_t)))
                      : cNumber(conv, "ll", static_cast<unsigned long long>(va_arg(args, std::size_t)));
    case Length::Short:
      // Short arguments arrive widened to int, so the casts cut them back: 70000 with %hd prints
      // 4464.
      return isSigned ? cNumber(conv, "", static_cast<int>(static_cast<short>(va_arg(args, int))))
                      : cNumber(conv, "", static_cast<unsigned>(static_cast<unsigned short>(va_arg(args, unsigned))));
    case Length::Char:
      return isSigned ? cNumber(conv, "", static_cast<int>(static_cast<signed char>(va_arg(args, int))))
                      : cNumber(conv, "", static_cast<unsigned>(static_cast<unsigned char>(va_arg(args, unsigned))));
    default:
      // Windows' long is 32 bits, so %ld takes the same argument as %d.
      return isSigned ? cNumber(conv, "", va_arg(args, int)) : cNumber(conv, "", va_arg(args, unsigned));
  }
}

}  // namespace

std::u16string formatWide(const char16_t* format, std::va_list argsIn) {
  std::u16string out;
  if (format == nullptr) return out;
  std::va_list args;
  va_copy(args, argsIn);
  const char16_t* p = format;
  while (*p != 0) {
    if (*p != u'%') {
      out += *p++;
      continue;
    }
    const char16_t* start = p++;
    if (*p == u'%') {
      out += u'%';
      ++p;
      continue;
    }
    Conversion conv;
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') conv.flags += static_cast<char>(*p++);
    if (*p == u'*') {
      conv.width = va_arg(args, int);
      if (conv.width < 0) {
        conv.flags += '-';
        conv.width = -conv.width;
      }
      ++p;
    } else if (*p >= u'0' && *p <= u'9') {
      conv.width = 0;
      while (*p >= u'0' && *p <= u'9') conv.width = conv.width * 10 + (*p++ - u'0');
    }
    if (*p == u'.') {
      ++p;
      conv.precision = 0;
      if (*p == u'*') {
        conv.precision = va_arg(args, int);
        if (conv.precision < 0) conv.precision = -1;
        ++p;
      } else {
        while (*p >= u'0' && *p <= u'9') conv.precision = conv.precision * 10 + (*p++ - u'0');
      }
    }
    if (p[0] == u'h' && p[1] == u'h') conv.length = Length::Char, p += 2;
    else if (*p == u'h') conv.length = Length::Short, ++p;
    else if (p[0] == u'l' && p[1] == u'l') conv.length = Length::LongLong, p += 2;
    else if (*p == u'l') conv.length = Length::Long, ++p;
    else if (*p == u'w') conv.length = Length::Wide, ++p;
    else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') conv.length = Length::LongLong, p += 3;
    else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') conv.length = Length::Long, p += 3;
    else if (*p == u'I') conv.length = Length::Size, ++p;
    else if (*p == u'z') conv.length = Length::Size, ++p;
    else if (*p == u'j') conv.length = Length::Max, ++p;
    else if (*p == u't') conv.length = Length::PtrDiff, ++p;
    else if (*p == u'L') conv.length = Length::LongDouble, ++p;
    char16_t c = *p;
    if (c == 0 || c > 0x7F) {
      // An incomplete or unknown conversion is written out as it stands.
      out.append(start, p);
      continue;
    }
    conv.conversion = static_cast<char>(c);
    ++p;
    switch (conv.conversion) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        out += integer(conv, args);
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (conv.length == Length::LongDouble) out += cNumber(conv, "L", va_arg(args, long double));
        else out += cNumber(conv, "", va_arg(args, double));
        break;
      case 'p':
        out += cNumber(conv, "", va_arg(args, void*));
        break;
      case 'c':
      case 'C': {
        bool narrow = conv.conversion == 'C' || conv.length == Length::Short;
        int value = va_arg(args, int);
        std::u16string ch = narrow ? fromUtf8(std::string(1, static_cast<char>(value)))
                                   : std::u16string(1, static_cast<char16_t>(value));
        out += padded(conv, ch);
        break;
      }
      case 's':
      case 'S': {
        bool narrow = conv.conversion == 'S' ? conv.length != Length::Long && conv.length != Length::Wide
                                             : conv.length == Length::Short;
        if (narrow) out += narrowString(conv, va_arg(args, const char*));
        else out += wideString(conv, va_arg(args, const char16_t*));
        break;
      }
      case 'n':
        // Writing through a pointer taken from the format is refused; it is a classic attack.
        (void)va_arg(args, void*);
        break;
      default:
        out.append(start, p);
        break;
    }
  }
  va_end(args);
  return out;
}

std::u16string formatWideArgs(const char16_t* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::u16string out = formatWide(format, args);
  va_end(args);
  return out;
}

}  // namespace platform
