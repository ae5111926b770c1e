// What ZOOM Extents and All fit: the geometric extents every entity of model space reports,
// not the picture it draws (text and a module's own entities may draw past their extents).
#pragma once

#include <optional>

#include "cad/database.h"
#include "gfx/view.h"

namespace hostcad::gfx {

// The box around the extents of the model space entities that are neither erased nor on a
// frozen layer, in the view's turned plane (as EyeBox). Nothing when none reports extents.
std::optional<EyeBox> geometricExtents(AcDbDatabase* database, const View& view);

}  // namespace hostcad::gfx
