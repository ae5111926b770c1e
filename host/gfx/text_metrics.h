// The measures of a text in given fonts, without a layout to keep: what measuring needs, and
// kept for texts measured before, since a drawing shows the same labels again and again.
#pragma once

#include <string_view>

#include "gfx/font_names.h"

namespace hostcad::gfx {

// In units of the em, from the left end of the baseline, y up (as TextLayout gives them).
struct TextMetrics {
  double advance = 0.0;
  double inkLeft = 0.0;
  double inkRight = 0.0;
  double inkTop = 0.0;
  double inkBottom = 0.0;
};

TextMetrics measureText(std::u16string_view text, const FontChoice& fonts);

}  // namespace hostcad::gfx
