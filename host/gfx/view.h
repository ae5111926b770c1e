// The current view of model space: where it looks from, what it centres on, how much it shows
// and how it is turned; and the size in pixels of the pictures taken of it.
//
// The view plane passes through target, perpendicular to direction (which points from the
// target towards the viewer). Its axes are the display coordinate system: Z along direction,
// X from the arbitrary axis algorithm, Y = Z × X; a plan view of the world has direction
// (0,0,1) and display axes equal to the world's. center is a point of the view plane in
// display coordinates; the picture is turned counter-clockwise by twist about it and shows
// height drawing units from its bottom edge to its top.
#pragma once

#include "cad/geometry.h"

class AcApDocument;

namespace hostcad::gfx {

struct View {
  AcGePoint3d target = AcGePoint3d::kOrigin;
  AcGeVector3d direction = AcGeVector3d::kZAxis;
  AcGePoint2d center = AcGePoint2d::kOrigin;
  double height = 10000.0;
  double twist = 0.0;
  int widthPixels = 1024;
  int heightPixels = 768;

  double aspect() const { return static_cast<double>(widthPixels) / heightPixels; }
  double width() const { return height * aspect(); }
};

// World points and vectors to the view's turned plane (x right, y up, z towards the viewer,
// origin at the view's centre), and that plane to picture pixels (x right, y down).
class Projection {
 public:
  explicit Projection(const View& view);

  AcGePoint3d toEye(const AcGePoint3d& world) const;
  AcGeVector3d toEye(const AcGeVector3d& world) const;
  AcGePoint2d toPixels(const AcGePoint3d& world) const;
  AcGeVector2d toPixels(const AcGeVector3d& world) const;
  // Pixels per drawing unit.
  double scale() const { return scale_; }
  // The size of the picture in pixels.
  double widthPixels() const { return 2 * halfWidth_; }
  double heightPixels() const { return 2 * halfHeight_; }
  // The unit vector from the view plane towards the viewer.
  const AcGeVector3d& viewDirection() const { return axisZ_; }
  // The world point at the view's centre, on the view plane.
  AcGePoint3d centerWorld() const;

 private:
  AcGePoint3d target_;
  AcGeVector3d axisX_, axisY_, axisZ_;  // display axes turned by the twist
  AcGePoint2d center_;                  // the centre in turned coordinates
  double scale_;
  double halfWidth_, halfHeight_;
};

// A box in the view's turned plane: the coordinates Projection::toEye gives when the view is
// centred on the display origin.
struct EyeBox {
  AcGePoint2d min;
  AcGePoint2d max;
};

// The view centred on the display origin: its toEye gives points of the turned plane, as in
// EyeBox. Made once, it serves many points.
Projection turnedProjection(const View& view);
// A world point in the turned plane, as in EyeBox.
AcGePoint2d turnedPoint(const View& view, const AcGePoint3d& world);
AcGePoint2d turnedPoint(const Projection& turned, const AcGePoint3d& world);
// Centres the view on the box and makes it just large enough to show it; a box of no size
// only moves the centre.
void zoomTo(View& view, const EyeBox& box);
// Centres the view on a world point.
void centerOn(View& view, const AcGePoint3d& world);

// The display axes of a view direction, before any twist.
void displayAxes(const AcGeVector3d& direction, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z);

// The view of a document; each document starts with the default view. A null document (none
// open) has a view of its own.
View& viewOf(const AcApDocument* document);
View& currentView();
// Forgets the view of a document that is closing.
void forgetView(const AcApDocument* document);

// What VIEWSIZE and VIEWCTR report: the height of the current view, and its centre as a
// world point.
double getViewSize();
AcGePoint3d getViewCenter();

}  // namespace hostcad::gfx
