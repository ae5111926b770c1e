// A dialog on a screen at GTK scale 2: painted at the device's pixels, sharp, and clicked where
// it shows.
#include <gtest/gtest.h>

#include "desktop_session.h"
#include "gui/framework.h"
#include "ui/script_driver.h"
#include "ui_test_support.h"

namespace {

using desktoptest::Picture;
using desktoptest::Place;
using desktoptest::ScreenUser;
using uitest::TestDialog;

// 2x2 blocks whose pixels are not all alike: detail finer than a window pixel, which a picture
// drawn at 1x and scaled up does not have.
int finerThanAWindowPixel(const Picture& picture) {
  int blocks = 0;
  for (int y = 0; y + 1 < picture.height; y += 2) {
    for (int x = 0; x + 1 < picture.width; x += 2) {
      std::uint32_t corner = picture.at(x, y);
      bool alike =
          picture.at(x + 1, y) == corner && picture.at(x, y + 1) == corner && picture.at(x + 1, y + 1) == corner;
      blocks += alike ? 0 : 1;
    }
  }
  return blocks;
}

TEST(HiDpiWindow, TheDialogIsPaintedAtTheDeviceScaleAndTakesClicksWhereItShows) {
  uitest::LoadedModule module(UI_TEST_RESOURCES);
  const std::string& display = desktoptest::desktopDisplay(2);
  ScreenUser user(display);
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create(uitest::kTestDialog));
  dialog.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  dialog.ShowWindow(SW_SHOW);
  unsigned long window = 0;
  ASSERT_TRUE(desktoptest::runUntil([&] { return (window = user.windowTitled("测试对话框")) != 0; }));

  // Window pixels are the device's halved, the screen's size included.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 512);
  const RECT& r = uitest::windowOf(dialog.m_hWnd).rect;
  Place place = user.placeOf(window);
  EXPECT_EQ(place.x, 2 * r.left);
  EXPECT_EQ(place.y, 2 * r.top);
  EXPECT_EQ(place.width, 2 * (r.right - r.left));
  EXPECT_EQ(place.height, 2 * (r.bottom - r.top));
  std::string png = uitest::temporaryPath("desktop-hidpi.png");
  std::ostringstream err;
  ASSERT_TRUE(platform::writeWindowPicture("", png, err)) << err.str();
  Picture snapshot = desktoptest::readPng(png);
  EXPECT_EQ(snapshot.width, place.width) << "the picture has the device's pixels";
  EXPECT_TRUE(desktoptest::screenShows(user, place, snapshot));
  EXPECT_GT(finerThanAWindowPixel(user.grab(place)), 50) << "the text is drawn at 2x, not scaled up";

  const RECT& button = uitest::windowOf(dialog.GetDlgItem(1001)->m_hWnd).rect;
  dialog.log.clear();
  user.clickAt(button.left + button.right, button.top + button.bottom);  // the centre, in device pixels
  EXPECT_TRUE(desktoptest::runUntil([&] { return !dialog.log.empty(); }));
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"press"}));
  dialog.DestroyWindow();
}

}  // namespace
