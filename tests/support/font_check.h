// Tests that measure text depend on the fonts fontconfig picks for the names they use. When a
// machine lacks the expected font, such a test says which font it got and what to install,
// rather than failing on a size that is a little off.
#pragma once

#include <string>

namespace testfonts {

// Empty when fontconfig gives a face of family for pattern (a fontconfig pattern such as
// "sans-serif" or "serif:lang=zh-cn"); otherwise a message naming the font found and package.
std::string fontProblem(const std::string& pattern, const std::string& family, const std::string& package);

}  // namespace testfonts
