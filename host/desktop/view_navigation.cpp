#include "desktop/view_navigation.h"

#include <cmath>

namespace hostcad::desktop {

namespace {

// A pixel's offset from the picture's centre in drawing units of the turned plane (x right, y up).
AcGeVector2d offsetFromCenter(const gfx::View& view, double px, double py) {
  double unitsPerPixel = view.height / view.heightPixels;
  return {(px - view.widthPixels / 2.0) * unitsPerPixel, (view.heightPixels / 2.0 - py) * unitsPerPixel};
}

// Moves the view's centre by a vector of the turned plane; the centre itself is kept unturned.
void moveCenter(gfx::View& view, const AcGeVector2d& turned) {
  double c = std::cos(view.twist), s = std::sin(view.twist);
  view.center.set(view.center.x + turned.x * c + turned.y * s, view.center.y - turned.x * s + turned.y * c);
}

}  // namespace

AcGePoint3d viewPlanePoint(const gfx::View& view, double px, double py) {
  gfx::Projection projection(view);
  AcGePoint3d center = projection.centerWorld();
  // The turned axes in world terms are where the projection sends the eye's unit vectors.
  AcGeVector3d x, y, z;
  gfx::displayAxes(view.direction, x, y, z);
  double c = std::cos(view.twist), s = std::sin(view.twist);
  AcGeVector3d axisX = x * c - y * s, axisY = x * s + y * c;
  AcGeVector2d offset = offsetFromCenter(view, px, py);
  return center + axisX * offset.x + axisY * offset.y;
}

AcGePoint3d ucsPlanePoint(const gfx::View& view, const editor::Ucs& ucs, double px, double py) {
  AcGePoint3d onView = viewPlanePoint(view, px, py);
  AcGeVector3d normal = ucs.zAxis();
  AcGeVector3d along = view.direction.isZeroLength() ? AcGeVector3d::kZAxis : view.direction.normal();
  double across = along.dotProduct(normal);
  if (std::abs(across) < 1e-12) return onView;
  double t = (ucs.origin - onView).dotProduct(normal) / across;
  return onView + along * t;
}

void panByPixels(gfx::View& view, double dx, double dy) {
  double unitsPerPixel = view.height / view.heightPixels;
  moveCenter(view, {-dx * unitsPerPixel, dy * unitsPerPixel});
}

void zoomAboutPixel(gfx::View& view, double px, double py, double factor) {
  if (!(factor > 0.0)) return;
  AcGeVector2d before = offsetFromCenter(view, px, py);
  view.height *= factor;
  // The point under the pixel stays where it is: the centre moves by what its offset shrank.
  moveCenter(view, before * (1.0 - factor));
}

}  // namespace hostcad::desktop
