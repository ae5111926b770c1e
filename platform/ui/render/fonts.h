// Dialog fonts: the typefaces that templates name are mapped to installed fonts through
// fontconfig, and pango falls back per character to a font that has it (CJK included).
#pragma once

#include <cairo.h>

#include <string>

#include "gui/win_geometry.h"
#include "ui/window/window.h"

namespace platform::ui {

// The dialog base units of a font: its average character width and its height in pixels,
// from which dialog units convert (x * baseX / 4, y * baseY / 8).
struct BaseUnits {
  int x = 0;
  int y = 0;
};
BaseUnits dialogBaseUnits(const FontSpec& font);

// Pixels per em of a font of pointSize points on the 96 dpi screen.
int fontPixelSize(int pointSize);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center };

struct TextStyle {
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wrap = false;
  bool opaque = false;  // fill the text's extent with the background colour first
  COLORREF color = RGB(0, 0, 0);
  COLORREF background = RGB(255, 255, 255);
};

// Draws text inside box (in the cairo context's coordinates), clipped to it.
void drawText(cairo_t* cr, const std::u16string& text, const FontSpec& font, const RECT& box, const TextStyle& style);

}  // namespace platform::ui
