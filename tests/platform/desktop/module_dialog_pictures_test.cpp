// The plug-in's own dialogs, built from its compiled resources (pictures and icons on their
// buttons included), show on the screen exactly as their '~snapshot' pictures.
#include <gtest/gtest.h>

#include "desktop_session.h"
#include "gui/framework.h"
#include "text/utf.h"
#include "ui/script_driver.h"
#include "ui_test_support.h"

namespace {

using desktoptest::Place;
using desktoptest::ScreenUser;

TEST(ModuleDialogPictures, EachDialogOnTheScreenEqualsItsSnapshot) {
  uitest::LoadedModule module(UI_PLUGIN_RESOURCES);
  const std::string& display = desktoptest::desktopDisplay();
  ScreenUser user(display);
  struct Case {
    const char* what;
    UINT templateId;
  };
  for (const Case& c : {Case{"the record dialog", 101}, Case{"the player panel", 115}}) {
    SCOPED_TRACE(c.what);
    CDialog dialog(c.templateId);
    ASSERT_TRUE(dialog.Create(c.templateId));
    dialog.SetWindowPos(nullptr, 60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
    const std::string caption = platform::toUtf8(uitest::windowOf(dialog.m_hWnd).text);
    unsigned long window = 0;
    ASSERT_TRUE(desktoptest::runUntil([&] { return (window = user.windowTitled(caption)) != 0; })) << caption;
    std::string png = uitest::temporaryPath("module-dialog-" + std::to_string(c.templateId) + ".png");
    std::ostringstream err;
    ASSERT_TRUE(platform::writeWindowPicture(caption, png, err)) << err.str();
    Place place = user.placeOf(window);
    EXPECT_TRUE(desktoptest::screenShows(user, place, desktoptest::readPng(png)));
    dialog.DestroyWindow();
    EXPECT_TRUE(desktoptest::runUntil([&] { return user.windowTitled(caption) == 0; })) << "the window left the screen";
  }
}

}  // namespace
