// Colours of pictures: the 256-colour palette of drawings, on a white sheet, so colour 7
// (white on a dark screen) shows black.
#pragma once

#include <cstdint>

#include "cad/cm_color.h"

namespace hostcad::gfx {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kSheetColor{255, 255, 255};

// The palette colour of an index 1 to 255; anything else shows as colour 7.
Rgb paletteColor(int index);

// A colour as shown, with byLayer and byBlock standing for what those mean for the entity.
Rgb shownColor(const AcCmColor& color, Rgb byLayer, Rgb byBlock);

}  // namespace hostcad::gfx
