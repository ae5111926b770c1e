// Draws a kept display list again through a world draw context: how a proxy shows the last
// graphics its entity drew.
#pragma once

#include "cad/gi/world_draw.h"
#include "gi/display_list.h"

namespace hostcad::gi {

void replay(const DisplayList& list, AcGiWorldDraw& mode);

}  // namespace hostcad::gi
