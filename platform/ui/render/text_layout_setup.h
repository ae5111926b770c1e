// The one way the painter sets up a pango layout for a font, shared by drawn text and by the
// measured lines of edit fields, so that both place every glyph alike.
#pragma once

#include <pango/pangocairo.h>

#include "ui/window/window.h"

namespace platform::ui {

// A new layout in the font: for drawing into cr, or for the screen when cr is null.
PangoLayout* newFontLayout(cairo_t* cr, const FontSpec& font);

}  // namespace platform::ui
