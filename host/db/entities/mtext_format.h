// The inline formatting of multi-line text, read into paragraphs of runs: \P ends a paragraph,
// \f a font, \H a height (absolute, or relative with x), \C and \c a colour, \L \O \K under-,
// over- and strike-through lines, \Q an oblique angle, \W a width factor, \~ a non-breaking
// space, \S a stacked fraction (shown as a/b), braces keep changes local; \A, \T and other
// codes whose effect is not drawn are taken out with their values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hostcad::db {

struct MTextLook {
  double height = 1.0;
  double widthFactor = 1.0;
  double oblique = 0.0;     // radians
  std::u16string typeface;  // empty: the style's font
  bool bold = false;
  bool italic = false;
  std::optional<int> colorIndex;
  std::optional<int> trueColor;  // 0xRRGGBB
  bool underline = false;
  bool overline = false;
  bool strike = false;
};

struct MTextRun {
  std::u16string text;
  MTextLook look;
};

using MTextParagraph = std::vector<MTextRun>;

std::vector<MTextParagraph> parseMText(const std::u16string& text, const MTextLook& base);

}  // namespace hostcad::db
