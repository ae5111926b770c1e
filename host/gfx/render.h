// Projects display lists through a view onto a canvas.
#pragma once

#include "gfx/canvas.h"
#include "gfx/view.h"
#include "gi/display_list.h"

namespace hostcad::gfx {

// What "by layer" and "by block" mean for one entity's primitives.
struct EntityLook {
  Rgb byLayerColor = paletteColor(7);
  Rgb byBlockColor = paletteColor(7);
  AcDb::LineWeight byLayerLineWeight = AcDb::kLnWt025;
  AcDb::LineWeight byBlockLineWeight = AcDb::kLnWt025;
  // Off when the drawing hides line weights (LWDISPLAY off): every line is one pixel wide.
  bool lineWeights = true;
};

// Pixels for a line weight: its width on a 96 dpi sheet, never thinner than one pixel.
double lineWidthPixels(AcDb::LineWeight weight, AcDb::LineWeight byLayer);
// The same with "by block" resolved too.
double lineWidthPixels(AcDb::LineWeight weight, const EntityLook& look);

void render(const gi::DisplayList& list, const EntityLook& look, const Projection& projection, Canvas& canvas);
// The same with the list's points taken through model (block coordinates to world) first.
void render(const gi::DisplayList& list, const EntityLook& look, const Projection& projection, Canvas& canvas,
            const AcGeMatrix3d& model);

}  // namespace hostcad::gfx
