// Projects display lists through a view onto a canvas.
#pragma once

#include "gfx/canvas.h"
#include "gi/display_list.h"
#include "gfx/view.h"

namespace hostcad::gfx {

// What "by layer" and "by block" mean for one entity's primitives.
struct EntityLook {
  Rgb byLayerColor = paletteColor(7);
  Rgb byBlockColor = paletteColor(7);
  AcDb::LineWeight byLayerLineWeight = AcDb::kLnWt025;
};

// Pixels for a line weight: its width on a 96 dpi sheet, never thinner than one pixel.
double lineWidthPixels(AcDb::LineWeight weight, AcDb::LineWeight byLayer);

void render(const gi::DisplayList& list, const EntityLook& look, const Projection& projection, Canvas& canvas);

}  // namespace hostcad::gfx
