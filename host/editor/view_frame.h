// What the editor needs to know of the current view: where it looks from and how it is turned
// (for display coordinates and window selection), and how large a pixel is (for the pick box).
// The graphics part keeps the view itself and tells the editor through the source set here.
#pragma once

#include <functional>

#include "cad/geometry.h"

namespace hostcad::editor {

struct ViewFrame {
  AcGePoint3d target = AcGePoint3d::kOrigin;
  // From the target towards the viewer.
  AcGeVector3d direction = AcGeVector3d::kZAxis;
  // Counter-clockwise turn of the picture, radians.
  double twist = 0.0;
  // Drawing units from the bottom to the top of the picture, and its pixels.
  double height = 10000.0;
  int heightPixels = 768;

  // Display coordinates: origin at the target, Z along the view direction, X to the right of
  // the picture and Y up it (the axes of the arbitrary axis algorithm turned by the twist).
  AcGeMatrix3d displayToWorld() const;
  AcGeMatrix3d worldToDisplay() const;
  double unitsPerPixel() const;
};

using ViewFrameSource = std::function<ViewFrame()>;

// Without a source the view is the plan view of the world, 10000 units high.
void setViewFrameSource(ViewFrameSource source);
ViewFrame currentViewFrame();

}  // namespace hostcad::editor
