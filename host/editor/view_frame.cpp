/*
 * Works out the display axes and pixel size of a view and holds the function that supplies the
 * current one.
 */
#include "editor/view_frame.h"

namespace hostcad::editor {

namespace {

ViewFrameSource& source() {
  static ViewFrameSource current;
  return current;
}

}  // namespace

AcGeMatrix3d ViewFrame::displayToWorld() const {
  AcGeVector3d z = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction.normal();
  AcGeVector3d x, y;
  AcGeMatrix3d::arbitraryAxes(z, x, y);
  // Turning the picture counter-clockwise turns its axes clockwise, hence the minus. In plan view
  // a twist of pi/2 gives x (0,-1,0) and y (1,0,0), so world X points up the picture.
  x.rotateBy(-twist, z);
  y = z.crossProduct(x);
  AcGeMatrix3d m;
  m.setCoordSystem(target, x, y, z);
  return m;
}

AcGeMatrix3d ViewFrame::worldToDisplay() const { return displayToWorld().inverse(); }

double ViewFrame::unitsPerPixel() const { return heightPixels > 0 ? height / heightPixels : 1.0; }

void setViewFrameSource(ViewFrameSource s) { source() = std::move(s); }

ViewFrame currentViewFrame() { return source() ? source()() : ViewFrame(); }

}  // namespace hostcad::editor
