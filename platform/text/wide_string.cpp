/*
 * Supplies the wide C string functions for WCHAR text that ends in a zero unit. The plain copy and
 * compare functions make no null or size checks, so pointers must be valid and targets large
 * enough. The _s copies check both, return an errno value and, given a usable target, leave it
 * empty on failure. Number parsing goes through ASCII and the C library, and the printf functions
 * through platform::formatWide.
 */
#include "os/wide_string.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <string>

#include "text/format.h"
#include "text/utf.h"

std::size_t wcslen(const WCHAR* s) {
  std::size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

WCHAR* wcscpy(WCHAR* dst, const WCHAR* src) {
  std::size_t i = 0;
  for (; src[i] != 0; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

WCHAR* wcsncpy(WCHAR* dst, const WCHAR* src, std::size_t n) {
  std::size_t i = 0;
  for (; i < n && src[i] != 0; ++i) dst[i] = src[i];
  // Fills up with zeros to n; if src has n units or more, no terminator is written.
  for (; i < n; ++i) dst[i] = 0;
  return dst;
}

WCHAR* wcscat(WCHAR* dst, const WCHAR* src) {
  wcscpy(dst + wcslen(dst), src);
  return dst;
}

int wcscmp(const WCHAR* a, const WCHAR* b) {
  int order = std::u16string_view(a).compare(std::u16string_view(b));
  return (order > 0) - (order < 0);
}

int wcsncmp(const WCHAR* a, const WCHAR* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    // Both units are equal here, so a zero ends both strings; stopping keeps the loop from reading
    // past them.
    if (a[i] == 0) return 0;
  }
  return 0;
}

int _wcsicmp(const WCHAR* a, const WCHAR* b) { return platform::compareNoCase(a, b); }

int _wcsnicmp(const WCHAR* a, const WCHAR* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    WCHAR x = platform::foldAscii(a[i]);
    WCHAR y = platform::foldAscii(b[i]);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
  return 0;
}

const WCHAR* wcschr(const WCHAR* s, WCHAR c) {
  for (;; ++s) {
    // c is tested before the end, so a search for 0 finds the terminator.
    if (*s == c) return s;
    if (*s == 0) return nullptr;
  }
}

const WCHAR* wcsrchr(const WCHAR* s, WCHAR c) {
  const WCHAR* found = nullptr;
  for (;; ++s) {
    if (*s == c) found = s;
    if (*s == 0) return found;
  }
}

const WCHAR* wcsstr(const WCHAR* haystack, const WCHAR* needle) {
  auto at = std::u16string_view(haystack).find(std::u16string_view(needle));
  return at == std::u16string_view::npos ? nullptr : haystack + at;
}

int wcscpy_s(WCHAR* dst, std::size_t size, const WCHAR* src) {
  if (dst == nullptr || size == 0) return EINVAL;
  if (src == nullptr) {
    dst[0] = 0;
    return EINVAL;
  }
  std::size_t n = wcslen(src);
  // The terminator needs room too: size 4 takes "abc", while "abcd" gives ERANGE.
  if (n >= size) {
    dst[0] = 0;
    return ERANGE;
  }
  wcscpy(dst, src);
  return 0;
}

int wcsncpy_s(WCHAR* dst, std::size_t size, const WCHAR* src, std::size_t count) {
  if (dst == nullptr || size == 0) return EINVAL;
  if (src == nullptr) {
    dst[0] = 0;
    return EINVAL;
  }
  // count is tested before src is read, so src needs no terminator within its first count units.
  std::size_t n = 0;
  while (n < count && src[n] != 0) ++n;
  if (n >= size) {
    dst[0] = 0;
    return ERANGE;
  }
  for (std::size_t i = 0; i < n; ++i) dst[i] = src[i];
  dst[n] = 0;
  return 0;
}

int wcscat_s(WCHAR* dst, std::size_t size, const WCHAR* src) {
  if (dst == nullptr || size == 0) return EINVAL;
  std::size_t used = 0;
  while (used < size && dst[used] != 0) ++used;
  // No terminator within size means dst holds no string to append to.
  if (used == size) {
    dst[0] = 0;
    return EINVAL;
  }
  int result = wcscpy_s(dst + used, size - used, src);
  // wcscpy_s clears only from dst + used on, so the old text is cleared here.
  if (result != 0) dst[0] = 0;
  return result;
}

namespace {

// Numbers are ASCII, so the conversion reads the leading ASCII part of the text.
std::string asciiPrefix(const WCHAR* s) {
  std::string narrow;
  for (const WCHAR* p = s; *p != 0 && *p < 0x80; ++p) narrow += static_cast<char>(*p);
  return narrow;
}

}  // namespace

// strtol skips leading space and stops at the first character that doesn't fit: "12px" gives 12,
// text without digits 0.
int _wtoi(const WCHAR* s) { return static_cast<int>(std::strtol(asciiPrefix(s).c_str(), nullptr, 10)); }
double _wtof(const WCHAR* s) { return std::strtod(asciiPrefix(s).c_str(), nullptr); }

namespace {

int formatInto(WCHAR* buffer, std::size_t size, const WCHAR* format, std::va_list args) {
  if (buffer == nullptr || size == 0) return -1;
  std::u16string text = platform::formatWide(format, args);
  // Text that doesn't fit is cut to size - 1 units and still ended with a zero, but the result is
  // -1: "hello" into size 4 leaves "hel".
  bool fits = text.size() < size;
  std::size_t n = fits ? text.size() : size - 1;
  text.copy(buffer, n);
  buffer[n] = 0;
  return fits ? static_cast<int>(n) : -1;
}

}  // namespace

int swprintf_s(WCHAR* buffer, std::size_t size, const WCHAR* format, ...) {
  std::va_list args;
  va_start(args, format);
  int n = formatInto(buffer, size, format, args);
  va_end(args);
  return n;
}

int _snwprintf(WCHAR* buffer, std::size_t size, const WCHAR* format, ...) {
  std::va_list args;
  va_start(args, format);
  int n = formatInto(buffer, size, format, args);
  va_end(args);
  return n;
}
