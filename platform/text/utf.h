// Conversion between the UTF-16 text that modules and the host keep and the UTF-8 text
// that the terminal, files and Linux APIs take.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);
// Malformed UTF-8 sequences become U+FFFD, one per bad byte.
std::u16string fromUtf8(std::string_view text);

// ASCII-only case folding, as the registry, command names and class names compare.
char16_t foldAscii(char16_t c);
bool equalsNoCase(std::u16string_view a, std::u16string_view b);
int compareNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform
