// Circles and arcs far larger than the picture: cairo splits an arc into segments by its size
// in pixels, so a circle millions of pictures across takes forever to draw, and its far points
// overflow cairo's fixed-point coordinates. Only the part that crosses the picture is drawn, as
// a polyline.
#pragma once

#include <optional>
#include <vector>

#include "cad/geometry.h"

namespace hostcad::gfx {

struct PictureBox {
  double width = 0;
  double height = 0;
  double margin = 0;  // how far past the edges a stroke may still show (half its width)
};

// Nothing for an arc small enough for cairo to draw itself; otherwise the pieces of the arc
// (from startAngle, turning by sweep; radians, in the picture's coordinates as cairo's) that
// can show in box, as polylines: none when no part can.
std::optional<std::vector<std::vector<AcGePoint2d>>> visiblePartOfLargeArc(const AcGePoint2d& center, double radius,
                                                                           double startAngle, double sweep,
                                                                           const PictureBox& box);

// Whether a disc of radius about center covers the whole box.
bool discCoversBox(const AcGePoint2d& center, double radius, const PictureBox& box);

}  // namespace hostcad::gfx
