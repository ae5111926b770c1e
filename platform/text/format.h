// The one printf-style formatter for wide text. It follows the Windows wide conventions:
// %s, %ls and %ws take a wide (UTF-16) string, %hs and %S a narrow (UTF-8) one; %c takes a
// wide character, %hc and %C a narrow one. Flags, width, precision (also as *) and the length
// modifiers h, hh, l, ll, I64, I32, z, j and t work as in C.
#pragma once

#include <cstdarg>
#include <string>

namespace platform {

std::u16string formatWide(const char16_t* format, std::va_list args);
std::u16string formatWideArgs(const char16_t* format, ...);

}  // namespace platform
