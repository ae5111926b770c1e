// The fonts a drawing names (SHX files such as "complex.shx" and "gbcbig.shx", TrueType files
// such as "simsun.ttf", typefaces such as "宋体") and the installed families that stand in for
// them, found through fontconfig.
#pragma once

#include <string>
#include <string_view>

namespace hostcad::gfx {

struct FontChoice {
  std::string mainFamily;  // Latin and whatever else it covers
  std::string bigFamily;   // the Asian characters of a big font; empty without one
  // Whether the names were ones the host knows how to stand in for, rather than a default.
  bool mainKnown = false;
  bool bigKnown = false;

  // The family list pango and SVG take: main first, then the big font, then a CJK font so
  // Chinese shows whatever the drawing named.
  std::string familyList() const;
};

// typeface, when not empty, wins over fontFile (as a TrueType typeface set on a style does).
FontChoice chooseFonts(std::u16string_view fontFile, std::u16string_view bigFontFile, std::u16string_view typeface);

}  // namespace hostcad::gfx
