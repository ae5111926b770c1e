/*
 * Checks the mapping from world points to pixels, the functions that change a view to show a box
 * or a point, and the size and centre reported for the current view. The first two work on local
 * View values, while the last changes the shared view behind currentView() and has to put it back.
 */
#include "gfx/view.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using namespace hostcad::gfx;

constexpr double kPi = std::numbers::pi;

// 200 units over 400 pixels make 2 pixels per unit, so the 800 pixel width shows 400 units.
View sample() {
  View view;
  view.center.set(100, 50);
  view.height = 200;
  view.widthPixels = 800;
  view.heightPixels = 400;
  return view;
}

TEST(ViewProjection, WorldPointsLandOnPixelsForPlanTurnedAndSideViews) {
  // Pixel Y runs downwards. For the world point (110, 70, 99), 10 units right of the centre give
  // 400 + 20 = 420 and 20 units up give 200 - 40 = 160. The centre is given along the view's axes
  // before the twist, which turns the picture about it: (100, 51) under a quarter turn lands 2
  // pixels left of the middle.
  struct Case {
    const char* what;
    AcGeVector3d direction;
    double twist;
    AcGePoint2d center;
    AcGePoint3d world;
    AcGePoint2d pixel;
  };
  // 2 pixels per unit; the view's centre is at pixel (400, 200).
  const Case cases[] = {
      {"plan: the centre", {0, 0, 1}, 0, {100, 50}, {100, 50, 0}, {400, 200}},
      {"plan: right and up, height ignored", {0, 0, 1}, 0, {100, 50}, {110, 70, 99}, {420, 160}},
      {"plan turned a quarter: world X runs up", {0, 0, 1}, kPi / 2, {0, 0}, {1, 0, 0}, {400, 198}},
      {"plan turned a quarter: world Y runs left", {0, 0, 1}, kPi / 2, {0, 0}, {0, 1, 0}, {398, 200}},
      {"plan turned a quarter about an off-origin centre", {0, 0, 1}, kPi / 2, {100, 50}, {100, 51, 0}, {398, 200}},
      {"from +X: world Y runs right", {1, 0, 0}, 0, {100, 50}, {5, 101, 50}, {402, 200}},
      {"from +X: world Z runs up", {1, 0, 0}, 0, {100, 50}, {5, 100, 51}, {400, 198}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View view = sample();
    view.direction = c.direction;
    view.twist = c.twist;
    view.center = c.center;
    AcGePoint2d p = Projection(view).toPixels(c.world);
    EXPECT_NEAR(p.x, c.pixel.x, 1e-9);
    EXPECT_NEAR(p.y, c.pixel.y, 1e-9);
  }
}

TEST(ViewZoom, ABoxFillsTheViewByItsTallerSideAndTheCentreFollowsTheTwist) {
  View view = sample();
  zoomTo(view, {{0, 0}, {40, 10}});
  EXPECT_DOUBLE_EQ(view.height, 20.0);  // 40 wide on a 2:1 picture
  EXPECT_TRUE(view.center.isEqualTo({20, 5}));
  // This time the height decides: 10 wide needs only 5 units of height on a 2:1 picture, less than
  // the box's own 30.
  zoomTo(view, {{0, 0}, {10, 30}});
  EXPECT_DOUBLE_EQ(view.height, 30.0);

  view.twist = kPi / 2;
  centerOn(view, {7, 3, 0});
  EXPECT_NEAR(Projection(view).toPixels(AcGePoint3d(7, 3, 0)).x, 400, 1e-9);
  EXPECT_NEAR(Projection(view).toPixels(AcGePoint3d(7, 3, 0)).y, 200, 1e-9);
  double height = view.height;
  // A box without any size keeps the old height, as a height of zero would leave no scale to
  // project with.
  zoomTo(view, {{1, 1}, {1, 1}});
  EXPECT_EQ(view.height, height);
}

TEST(ViewOfDocument, VIEWSIZEAndVIEWCTRReportTheCurrentView) {
  View& view = currentView();
  view.height = 321;
  view.center.set(12, -4);
  EXPECT_EQ(getViewSize(), 321);
  EXPECT_TRUE(getViewCenter().isEqualTo({12, -4, 0}));
  view.direction.set(1, 0, 0);
  view.target.set(0, 0, 0);
  // Seen from +X the display X axis is world Y and its Y axis world Z.
  EXPECT_TRUE(getViewCenter().isEqualTo({0, 12, -4}));
  // The current view outlives this test, so it is set back to the defaults.
  view = View();
}

}  // namespace
