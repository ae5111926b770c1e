// The control codes of single-line text: %%d degree, %%p plus-minus, %%c diameter, %%% a
// percent sign, %%nnn the character of that decimal code, %%u and %%o underline and overline
// toggles (dropped here: pictures draw the characters only).
#pragma once

#include <string>
#include <string_view>

namespace hostcad::gfx {

std::u16string expandControlCodes(std::u16string_view text);

// The first length characters of text, or all of it up to its terminator when length is
// negative.
std::u16string_view textPrefix(const char16_t* text, int length);

}  // namespace hostcad::gfx
