// The pointer's view of the view: which world point lies under a pixel, and how panning and
// zooming about a pixel change the view. Pixels count from the top left of the picture.
#pragma once

#include "cad/geometry.h"
#include "editor/coordinate_systems.h"
#include "gfx/view.h"

namespace hostcad::desktop {

// The world point of the view plane under the pixel.
AcGePoint3d viewPlanePoint(const gfx::View& view, double px, double py);

// The world point under the pixel on the XY plane of the UCS, seen along the view direction;
// the view plane's point when the view looks along that plane.
AcGePoint3d ucsPlanePoint(const gfx::View& view, const editor::Ucs& ucs, double px, double py);

// Moves what the view shows with the pointer: a drag of (dx, dy) pixels.
void panByPixels(gfx::View& view, double dx, double dy);

// Shows factor times as much (below 1 zooms in), keeping the point under the pixel in place.
void zoomAboutPixel(gfx::View& view, double px, double py, double factor);

}  // namespace hostcad::desktop
