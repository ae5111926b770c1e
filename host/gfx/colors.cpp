#include "gfx/colors.h"

#include <array>
#include <cmath>

namespace hostcad::gfx {
namespace {

// Hue picks one of six sectors of 60 degrees, c is the strongest channel and x the middle one; m
// then lifts all three so that the strongest equals value.
Rgb fromHsv(double hueDegrees, double saturation, double value) {
  double c = value * saturation;
  double h = std::fmod(hueDegrees, 360.0) / 60.0;
  double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (h < 1) r = c, g = x;
  else if (h < 2) r = x, g = c;
  else if (h < 3) g = c, b = x;
  else if (h < 4) g = x, b = c;
  else if (h < 5) r = x, b = c;
  else r = c, b = x;
  double m = value - c;
  auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255.0)); };
  return {byte(r + m), byte(g + m), byte(b + m)};
}

// Indices 10 to 249 run through 24 hues; within a hue, even indices are full colours and odd
// ones their paler forms, each pair darker than the one before.
std::array<Rgb, 256> makePalette() {
  std::array<Rgb, 256> p{};
  p[1] = {255, 0, 0};
  p[2] = {255, 255, 0};
  p[3] = {0, 255, 0};
  p[4] = {0, 255, 255};
  p[5] = {0, 0, 255};
  p[6] = {255, 0, 255};
  p[7] = {0, 0, 0};
  p[8] = {128, 128, 128};
  p[9] = {192, 192, 192};
  constexpr double kValues[] = {1.0, 0.65, 0.5, 0.3, 0.15};
  for (int i = 10; i < 250; ++i) {
    // Index 34 gives hue 2·15 = 30 and shade 4, so full saturation at value 0.5: {128, 64, 0}.
    double hue = ((i - 10) / 10) * 15.0;
    int shade = (i - 10) % 10;
    p[i] = fromHsv(hue, shade % 2 == 0 ? 1.0 : 0.5, kValues[shade / 2]);
  }
  constexpr std::uint8_t kGreys[] = {51, 80, 105, 130, 190, 255};
  for (int i = 250; i < 256; ++i) p[i] = {kGreys[i - 250], kGreys[i - 250], kGreys[i - 250]};
  return p;
}

}  // namespace

Rgb paletteColor(int index) {
  static const std::array<Rgb, 256> palette = makePalette();
  return index >= 1 && index <= 255 ? palette[index] : palette[7];
}

Rgb shownColor(const AcCmColor& color, Rgb byLayer, Rgb byBlock) {
  switch (color.colorMethod()) {
    case AcCmColor::kByLayer:
      return byLayer;
    case AcCmColor::kByBlock:
      return byBlock;
    case AcCmColor::kByColor: {
      Adesk::UInt32 rgb = color.rgb();
      return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
              static_cast<std::uint8_t>(rgb)};
    }
    default: {
      Adesk::UInt16 index = color.colorIndex();
      if (index == 256) return byLayer;
      if (index == 0) return byBlock;
      return paletteColor(index);
    }
  }
}

}  // namespace hostcad::gfx
