#include "text/format.h"

#include <cstdio>
#include <cstring>

#include "text/utf.h"

namespace platform {

namespace {

enum class Length { None, Char, Short, Long, LongLong, Size, Max, PtrDiff, LongDouble, Wide };

struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  char conversion = 0;
};

// Formats one number by handing a narrow spec to the C library, which knows every flag.
template <typename T>
std::u16string cNumber(const Spec& spec, const char* lengthText, T value) {
  std::string f = "%" + spec.flags;
  if (spec.width >= 0) f += std::to_string(spec.width);
  if (spec.precision >= 0) f += "." + std::to_string(spec.precision);
  f += lengthText;
  f += spec.conversion;
  char small[128];
  int n = std::snprintf(small, sizeof small, f.c_str(), value);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof small) return fromUtf8(std::string_view(small, n));
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), f.c_str(), value);
  big.resize(static_cast<std::size_t>(n));
  return fromUtf8(big);
}

std::u16string padded(const Spec& spec, std::u16string text) {
  if (spec.width > 0 && text.size() < static_cast<std::size_t>(spec.width)) {
    std::u16string pad(static_cast<std::size_t>(spec.width) - text.size(), u' ');
    bool left = spec.flags.find('-') != std::string::npos;
    text = left ? text + pad : pad + text;
  }
  return text;
}

std::u16string wideString(const Spec& spec, const char16_t* s) {
  if (s == nullptr) s = u"(null)";
  std::u16string text;
  for (std::size_t i = 0; s[i] != 0 && (spec.precision < 0 || i < static_cast<std::size_t>(spec.precision)); ++i)
    text += s[i];
  return padded(spec, std::move(text));
}

std::u16string narrowString(const Spec& spec, const char* s) {
  if (s == nullptr) s = "(null)";
  std::u16string text = fromUtf8(s);
  if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision))
    text.resize(static_cast<std::size_t>(spec.precision));
  return padded(spec, std::move(text));
}

std::u16string integer(const Spec& spec, std::va_list& args) {
  bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
  switch (spec.length) {
    case Length::LongLong:
    case Length::Max:
      return isSigned ? cNumber(spec, "ll", va_arg(args, long long))
                      : cNumber(spec, "ll", va_arg(args, unsigned long long));
    case Length::Size:
    case Length::PtrDiff:
      return isSigned ? cNumber(spec, "ll", static_cast<long long>(va_arg(args, std::ptrdiff_t)))
                      : cNumber(spec, "ll", static_cast<unsigned long long>(va_arg(args, std::size_t)));
    case Length::Short:
      return isSigned ? cNumber(spec, "", static_cast<int>(static_cast<short>(va_arg(args, int))))
                      : cNumber(spec, "", static_cast<unsigned>(static_cast<unsigned short>(va_arg(args, unsigned))));
    case Length::Char:
      return isSigned ? cNumber(spec, "", static_cast<int>(static_cast<signed char>(va_arg(args, int))))
                      : cNumber(spec, "", static_cast<unsigned>(static_cast<unsigned char>(va_arg(args, unsigned))));
    default:
      // Windows' long is 32 bits, so %ld takes the same argument as %d.
      return isSigned ? cNumber(spec, "", va_arg(args, int)) : cNumber(spec, "", va_arg(args, unsigned));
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
    Spec spec;
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') spec.flags += static_cast<char>(*p++);
    if (*p == u'*') {
      spec.width = va_arg(args, int);
      if (spec.width < 0) {
        spec.flags += '-';
        spec.width = -spec.width;
      }
      ++p;
    } else if (*p >= u'0' && *p <= u'9') {
      spec.width = 0;
      while (*p >= u'0' && *p <= u'9') spec.width = spec.width * 10 + (*p++ - u'0');
    }
    if (*p == u'.') {
      ++p;
      spec.precision = 0;
      if (*p == u'*') {
        spec.precision = va_arg(args, int);
        if (spec.precision < 0) spec.precision = -1;
        ++p;
      } else {
        while (*p >= u'0' && *p <= u'9') spec.precision = spec.precision * 10 + (*p++ - u'0');
      }
    }
    if (p[0] == u'h' && p[1] == u'h') spec.length = Length::Char, p += 2;
    else if (*p == u'h') spec.length = Length::Short, ++p;
    else if (p[0] == u'l' && p[1] == u'l') spec.length = Length::LongLong, p += 2;
    else if (*p == u'l') spec.length = Length::Long, ++p;
    else if (*p == u'w') spec.length = Length::Wide, ++p;
    else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') spec.length = Length::LongLong, p += 3;
    else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') spec.length = Length::Long, p += 3;
    else if (*p == u'I') spec.length = Length::Size, ++p;
    else if (*p == u'z') spec.length = Length::Size, ++p;
    else if (*p == u'j') spec.length = Length::Max, ++p;
    else if (*p == u't') spec.length = Length::PtrDiff, ++p;
    else if (*p == u'L') spec.length = Length::LongDouble, ++p;
    char16_t c = *p;
    if (c == 0 || c > 0x7F) {
      // An incomplete or unknown conversion is written out as it stands.
      out.append(start, p);
      continue;
    }
    spec.conversion = static_cast<char>(c);
    ++p;
    switch (spec.conversion) {
      case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
        out += integer(spec, args);
        break;
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        if (spec.length == Length::LongDouble) out += cNumber(spec, "L", va_arg(args, long double));
        else out += cNumber(spec, "", va_arg(args, double));
        break;
      case 'p':
        out += cNumber(spec, "", va_arg(args, void*));
        break;
      case 'c':
      case 'C': {
        bool narrow = spec.conversion == 'C' || spec.length == Length::Short;
        int value = va_arg(args, int);
        std::u16string ch = narrow ? fromUtf8(std::string(1, static_cast<char>(value)))
                                   : std::u16string(1, static_cast<char16_t>(value));
        out += padded(spec, ch);
        break;
      }
      case 's':
      case 'S': {
        bool narrow = spec.conversion == 'S' ? spec.length != Length::Long && spec.length != Length::Wide
                                             : spec.length == Length::Short;
        if (narrow) out += narrowString(spec, va_arg(args, const char*));
        else out += wideString(spec, va_arg(args, const char16_t*));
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
