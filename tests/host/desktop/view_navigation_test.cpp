// The pointer's arithmetic of the view: the world point under a pixel, and pans and zooms that
// keep what they should in place, for plan, turned and oblique views alike.
#include "desktop/view_navigation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using hostcad::desktop::panByPixels;
using hostcad::desktop::ucsPlanePoint;
using hostcad::desktop::viewPlanePoint;
using hostcad::desktop::zoomAboutPixel;

struct ViewCase {
  const char* name;
  AcGeVector3d direction;
  double twist;
  AcGePoint2d center;
};

const ViewCase kViews[] = {
    {"plan", AcGeVector3d::kZAxis, 0.0, {0, 0}},
    {"plan, off centre", AcGeVector3d::kZAxis, 0.0, {120, -40}},
    {"plan, turned", AcGeVector3d::kZAxis, 0.5, {30, 70}},
    {"oblique", AcGeVector3d(1, -1, 1), 0.0, {5, 8}},
    {"oblique, turned", AcGeVector3d(-2, 1, 3), -1.2, {-60, 25}},
};

hostcad::gfx::View viewOf(const ViewCase& c) {
  hostcad::gfx::View view;
  view.target = AcGePoint3d(3, 4, 5);
  view.direction = c.direction;
  view.twist = c.twist;
  view.center = c.center;
  view.height = 250.0;
  view.widthPixels = 800;
  view.heightPixels = 500;
  return view;
}

constexpr double kPixel = 1e-7;

TEST(ViewNavigation, ThePointUnderAPixelIsShownAtThatPixel) {
  for (const ViewCase& c : kViews) {
    SCOPED_TRACE(c.name);
    hostcad::gfx::View view = viewOf(c);
    for (AcGePoint2d pixel : {AcGePoint2d(0, 0), AcGePoint2d(400, 250), AcGePoint2d(731.5, 12.25)}) {
      AcGePoint2d shown = hostcad::gfx::Projection(view).toPixels(viewPlanePoint(view, pixel.x, pixel.y));
      EXPECT_NEAR(shown.x, pixel.x, kPixel);
      EXPECT_NEAR(shown.y, pixel.y, kPixel);
    }
  }
}

TEST(ViewNavigation, AZoomKeepsThePointUnderThePointerAndAPanMovesItWithThePointer) {
  for (const ViewCase& c : kViews) {
    SCOPED_TRACE(c.name);
    for (double factor : {0.8, 1.25, 0.1, 7.0}) {
      hostcad::gfx::View view = viewOf(c);
      AcGePoint3d under = viewPlanePoint(view, 600, 90);
      zoomAboutPixel(view, 600, 90, factor);
      EXPECT_NEAR(view.height, 250.0 * factor, 1e-9);
      AcGePoint2d shown = hostcad::gfx::Projection(view).toPixels(under);
      EXPECT_NEAR(shown.x, 600, kPixel);
      EXPECT_NEAR(shown.y, 90, kPixel);
    }
    hostcad::gfx::View view = viewOf(c);
    AcGePoint3d grabbed = viewPlanePoint(view, 200, 300);
    panByPixels(view, 35, -20);
    AcGePoint2d shown = hostcad::gfx::Projection(view).toPixels(grabbed);
    EXPECT_NEAR(shown.x, 235, kPixel);
    EXPECT_NEAR(shown.y, 280, kPixel);
  }
}

TEST(ViewNavigation, APointerPointLiesOnTheUcsPlaneUnderThePixel) {
  hostcad::editor::Ucs raised;
  raised.origin = AcGePoint3d(0, 0, 12);
  for (const ViewCase& c : kViews) {
    SCOPED_TRACE(c.name);
    hostcad::gfx::View view = viewOf(c);
    AcGePoint3d p = ucsPlanePoint(view, raised, 123, 456);
    EXPECT_NEAR(p.z, 12.0, 1e-9);
    AcGePoint2d shown = hostcad::gfx::Projection(view).toPixels(p);
    EXPECT_NEAR(shown.x, 123, kPixel);
    EXPECT_NEAR(shown.y, 456, kPixel);
  }
  // Looking along the plane there is no point of it under the pixel; the view plane's is taken.
  hostcad::gfx::View side = viewOf({"side", AcGeVector3d::kXAxis, 0.0, {0, 0}});
  AcGePoint3d p = ucsPlanePoint(side, raised, 10, 20);
  EXPECT_TRUE(p.isEqualTo(viewPlanePoint(side, 10, 20)));
}

}  // namespace
