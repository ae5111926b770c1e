// A dialog of the window model on a real X server: the screen shows the model's own picture of
// it, and clicks, typing, moves and the close box made through XTest reach the model.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "desktop_session.h"
#include "gui/framework.h"
#include "text/utf.h"
#include "ui/script_driver.h"
#include "ui_test_support.h"

namespace {

using desktoptest::Place;
using desktoptest::ScreenUser;
using uitest::TestDialog;
using Log = std::vector<std::string>;

const std::string kTitle = "测试对话框";

// A dialog that, as the record dialog does, puts itself back at its remembered place whenever it
// is painted.
class SelfPlacingDialog : public TestDialog {
 public:
  POINT remembered{120, 90};

 protected:
  void OnPaint() {
    CPaintDC dc(this);
    RECT r;
    GetWindowRect(&r);
    MoveWindow(remembered.x, remembered.y, r.right - r.left, r.bottom - r.top, TRUE);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfPlacingDialog, TestDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

bool logHas(const TestDialog& dialog, const std::string& entry) {
  return std::find(dialog.log.begin(), dialog.log.end(), entry) != dialog.log.end();
}

class DialogWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = desktoptest::desktopDisplay();
    user_ = std::make_unique<ScreenUser>(display_);
    ASSERT_TRUE(dialog_.Create(uitest::kTestDialog));
    dialog_.SetWindowPos(nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog_.ShowWindow(SW_SHOW);
    ASSERT_TRUE(desktoptest::runUntil([&] { return (window_ = user_->windowTitled(kTitle)) != 0; }))
        << "the dialog's window never showed";
    dialog_.log.clear();
  }
  void TearDown() override {
    if (dialog_.m_hWnd != nullptr) dialog_.DestroyWindow();
  }

  const platform::ui::Window& model() { return uitest::windowOf(dialog_.m_hWnd); }
  // The centre of a control on the screen, from where the model has it.
  POINT centreOf(int id) {
    const RECT& r = uitest::windowOf(dialog_.GetDlgItem(id)->m_hWnd).rect;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void clickControl(int id) {
    POINT c = centreOf(id);
    user_->clickAt(c.x, c.y);
  }
  std::string textOf(int id) { return platform::toUtf8(uitest::windowOf(dialog_.GetDlgItem(id)->m_hWnd).text); }
  bool typedZ() {
    return std::any_of(dialog_.log.begin(), dialog_.log.end(),
                       [](const std::string& e) { return e.rfind("change:", 0) == 0 && e.back() == 'z'; });
  }
  bool modelAt(int x, int y) { return model().rect.left == x && model().rect.top == y; }

  uitest::LoadedModule module_{UI_TEST_RESOURCES};
  std::string display_;
  std::unique_ptr<ScreenUser> user_;
  SelfPlacingDialog dialog_;
  unsigned long window_ = 0;
};

TEST_F(DialogWindow, TheScreenShowsTheSnapshotPictureWhereTheModelPlacesIt) {
  Place place = user_->placeOf(window_);
  const RECT& r = model().rect;
  EXPECT_EQ(place.x, r.left);
  EXPECT_EQ(place.y, r.top);
  EXPECT_EQ(place.width, r.right - r.left);
  EXPECT_EQ(place.height, r.bottom - r.top);
  // The picture '~snapshot' makes, which paints what is pending first.
  std::string png = uitest::temporaryPath("desktop-dialog.png");
  std::ostringstream err;
  ASSERT_TRUE(platform::writeWindowPicture(kTitle, png, err)) << err.str();
  desktoptest::Picture picture = desktoptest::readPng(png);
  long panel = std::count(picture.pixels.begin(), picture.pixels.end(), 0x9BAABEu);
  EXPECT_GT(panel, picture.width * picture.height / 2) << "the picture shows the dialog in its own colour";
  EXPECT_TRUE(desktoptest::screenShows(*user_, place, picture));

  // What the model paints anew reaches the screen: the picture after typing is the new one.
  SetDlgItemTextW(dialog_.m_hWnd, 1002, u"改了");
  ASSERT_TRUE(platform::writeWindowPicture(kTitle, png, err)) << err.str();
  EXPECT_TRUE(desktoptest::screenShows(*user_, place, desktoptest::readPng(png)));
}

TEST_F(DialogWindow, ScreenMetricsAreTheMonitors) {
  // The test's server has one 1280x1024 screen; headless the metrics would be the --screen size.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
}

TEST_F(DialogWindow, TheDialogTakesTheKeyboardWhenItComesUp) {
  // The screen's keyboard, and the model's: keys go to the dialog's focused control.
  EXPECT_TRUE(desktoptest::runUntil([&] { return user_->keyboardWindow() == window_; }));
  EXPECT_TRUE(desktoptest::runUntil([&] {
    HWND focus = GetFocus();
    return focus != nullptr && platform::ui::topLevelOf(focus) == &model();
  }));
}

TEST_F(DialogWindow, DrawingThroughAWindowDcOutsidePaintingShowsAtOnce) {
  Place place = user_->placeOf(window_);
  // Painting that is due would cover the drawing: it goes first.
  platform::runPendingWindowMessages();
  POINT client = platform::ui::clientOrigin(model());
  int x = client.x - model().rect.left + 30, y = client.y - model().rect.top + 15;
  auto draw = [&](COLORREF colour) {
    HDC dc = GetDC(dialog_.m_hWnd);
    RECT band{10, 10, 60, 20};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &band, brush);
    ReleaseDC(dialog_.m_hWnd, dc);
    DeleteObject(brush);
  };
  // The window coming up redraws it whole anyway; the second drawing finds it settled.
  draw(RGB(255, 0, 0));
  ASSERT_TRUE(desktoptest::runUntil([&] { return user_->grab(place).at(x, y) == 0xFF0000u; }));
  draw(RGB(0, 0, 255));
  EXPECT_TRUE(desktoptest::runUntil([&] { return user_->grab(place).at(x, y) == 0x0000FFu; }));
}

TEST_F(DialogWindow, AButtonIsClickedWhenPressedAndReleasedOverIt) {
  struct Case {
    const char* what;
    int pressOn;
    int releaseOn;  // 0: beside the dialog
    bool pressed;
  };
  const Case cases[] = {
      {"press and release on the button", 1001, 1001, true},
      {"released on another control", 1001, 1002, false},
      {"released outside the window", 1001, 0, false},
      {"a disabled button", 1003, 1003, false},
      {"an edit field", 1002, 1002, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog_.log.clear();
    POINT from = centreOf(c.pressOn);
    POINT to = c.releaseOn == 0 ? POINT{model().rect.right + 40, model().rect.bottom + 40} : centreOf(c.releaseOn);
    user_->pressAt(from.x, from.y);
    user_->moveTo(to.x, to.y);
    user_->release();
    // Input is handled in order: once a key typed afterwards is in, the click has been handled.
    clickControl(1002);
    user_->key("z");
    ASSERT_TRUE(desktoptest::runUntil([&] { return typedZ(); }));
    EXPECT_EQ(logHas(dialog_, "press"), c.pressed);
  }
}

TEST_F(DialogWindow, AButtonHeldDownShowsPushedWhileThePointerIsOverIt) {
  std::string png = uitest::temporaryPath("desktop-held.png");
  std::ostringstream err;
  ASSERT_TRUE(platform::writeWindowPicture(kTitle, png, err)) << err.str();
  ASSERT_TRUE(desktoptest::screenShows(*user_, user_->placeOf(window_), desktoptest::readPng(png)));
  const RECT& r = uitest::windowOf(dialog_.GetDlgItem(1001)->m_hWnd).rect;
  Place button{r.left, r.top, r.right - r.left, r.bottom - r.top};
  const desktoptest::Picture up = user_->grab(button);
  auto looksUp = [&] { return desktoptest::pixelsThatDiffer(user_->grab(button), up) == 0; };
  POINT centre = centreOf(1001);

  user_->pressAt(centre.x, centre.y);
  EXPECT_TRUE(desktoptest::runUntil([&] { return !looksUp(); })) << "pressed, it sinks in";
  user_->moveTo(centre.x, r.bottom + 20);
  EXPECT_TRUE(desktoptest::runUntil(looksUp)) << "held off it, it comes up";
  user_->moveTo(centre.x + 2, centre.y);
  EXPECT_TRUE(desktoptest::runUntil([&] { return !looksUp(); })) << "back over it, it sinks in again";
  user_->release();
  ASSERT_TRUE(desktoptest::runUntil([&] { return logHas(dialog_, "press"); }));
  ASSERT_TRUE(platform::writeWindowPicture(kTitle, png, err)) << err.str();
  EXPECT_TRUE(desktoptest::screenShows(*user_, user_->placeOf(window_), desktoptest::readPng(png)));
  EXPECT_FALSE(uitest::windowOf(dialog_.GetDlgItem(1001)->m_hWnd).pushed) << "let go, it is up again";
}

TEST_F(DialogWindow, TypingGoesIntoTheFocusedFieldThroughTheInputMethod) {
  clickControl(1002);
  user_->key("a");
  user_->key("b", true);
  user_->key("c");
  user_->key("BackSpace");
  user_->typeByCode(U'张');
  user_->typeByCode(U'三');
  ASSERT_TRUE(desktoptest::runUntil([&] { return textOf(1002) == "aB张三"; })) << textOf(1002);
  EXPECT_TRUE(logHas(dialog_, "change:aB张三"));

  // A read-only field takes no typing; Tab goes on to the next tab stop, the name field again.
  clickControl(1004);
  user_->key("x");
  user_->key("Tab");
  user_->key("y");
  ASSERT_TRUE(desktoptest::runUntil([&] { return textOf(1002) == "aB张三y"; })) << textOf(1002);
  EXPECT_EQ(textOf(1004), "");
}

TEST_F(DialogWindow, CtrlVPastesIntoTheFocusedField) {
  struct Case {
    const char* what;
    const char* clipboard;
    const char* typed;  // what the field holds after "x" and the paste
  };
  const Case cases[] = {
      {"a name", "粘贴的名字", "x粘贴的名字"},
      {"lines into a one-line field", "一\n二\r\n三", "x一二三"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDlgItemTextW(dialog_.m_hWnd, 1002, u"");
    clickControl(1002);
    user_->key("x");
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), c.clipboard, -1);
    user_->key("v", false, true);
    EXPECT_TRUE(desktoptest::runUntil([&] { return textOf(1002) == c.typed; })) << textOf(1002);
  }
}

TEST_F(DialogWindow, KeysPressTheDialogsButtons) {
  // Space on a focused button presses it; Esc is Cancel, which hides a modeless dialog.
  clickControl(1001);
  ASSERT_TRUE(desktoptest::runUntil([&] { return logHas(dialog_, "press"); }));
  dialog_.log.clear();
  user_->key("space");
  ASSERT_TRUE(desktoptest::runUntil([&] { return logHas(dialog_, "press"); }));
  user_->key("Escape");
  ASSERT_TRUE(desktoptest::runUntil([&] { return logHas(dialog_, "cancel"); }));
  EXPECT_TRUE(desktoptest::runUntil([&] { return user_->windowTitled(kTitle) == 0; }));
}

TEST_F(DialogWindow, MovesOnTheScreenAreTheModelsMovesAndBack) {
  // Moved by the X server as a window manager would move it. A move paints nothing anew (the
  // picture is the same), so a dialog that goes back to its place on each paint stays put.
  user_->moveWindow(window_, 300, 200);
  EXPECT_TRUE(desktoptest::runUntil([&] { return modelAt(300, 200); }));
  platform::runPendingWindowMessages();
  EXPECT_TRUE(modelAt(300, 200)) << "the model has it back at " << model().rect.left << "," << model().rect.top;

  // Dragged by its caption: the model follows the pointer's way.
  POINT grip{model().rect.left + 40, model().rect.top + 8};
  user_->pressAt(grip.x, grip.y);
  user_->moveTo(grip.x + 30, grip.y + 10);
  user_->moveTo(grip.x + 70, grip.y + 45);
  user_->release();
  EXPECT_TRUE(desktoptest::runUntil([&] { return modelAt(370, 245); }))
      << "the model has it at " << model().rect.left << "," << model().rect.top;

  // Moved by the model (a module placing its window): the screen follows.
  dialog_.remembered = POINT{50, 60};
  dialog_.SetWindowPos(nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(desktoptest::runUntil([&] {
    Place place = user_->placeOf(window_);
    return place.x == 50 && place.y == 60;
  }));
  EXPECT_TRUE(modelAt(50, 60));
}

TEST_F(DialogWindow, AWindowTheModelResizesIsResizedOnTheScreen) {
  struct Case {
    const char* what;
    int dx, dy;
  };
  for (const Case& c : {Case{"grown", 80, 40}, Case{"shrunk", -120, -60}}) {
    SCOPED_TRACE(c.what);
    const RECT before = model().rect;
    const int width = before.right - before.left + c.dx, height = before.bottom - before.top + c.dy;
    dialog_.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(desktoptest::runUntil([&] {
      Place place = user_->placeOf(window_);
      return place.width == width && place.height == height;
    }));
    std::string png = uitest::temporaryPath("desktop-resized.png");
    std::ostringstream err;
    ASSERT_TRUE(platform::writeWindowPicture(kTitle, png, err)) << err.str();
    EXPECT_TRUE(desktoptest::screenShows(*user_, user_->placeOf(window_), desktoptest::readPng(png)));
  }
}

TEST_F(DialogWindow, TheCloseBoxClosesTheDialog) {
  // Pressed on the close box but let go on the caption, nothing closes.
  POINT box{model().rect.right - 16, model().rect.top + 14};
  user_->pressAt(box.x, box.y);
  user_->moveTo(box.x - 80, box.y);
  user_->release();
  clickControl(1001);
  ASSERT_TRUE(desktoptest::runUntil([&] { return logHas(dialog_, "press"); }));
  EXPECT_FALSE(logHas(dialog_, "close"));

  user_->clickAt(box.x, box.y);
  ASSERT_TRUE(desktoptest::runUntil([&] { return logHas(dialog_, "cancel"); }));
  EXPECT_EQ(dialog_.log, (Log{"press", "close", "cancel"}));
  EXPECT_TRUE(desktoptest::runUntil([&] { return user_->windowTitled(kTitle) == 0; })) << "the window is hidden";
}

TEST_F(DialogWindow, TheWindowManagersCloseIsTheCloseBox) {
  user_->askToClose(window_);
  ASSERT_TRUE(desktoptest::runUntil([&] { return logHas(dialog_, "cancel"); }));
  EXPECT_EQ(dialog_.log, (Log{"close", "cancel"}));
  EXPECT_TRUE(desktoptest::runUntil([&] { return user_->windowTitled(kTitle) == 0; })) << "the window is hidden";
}

TEST_F(DialogWindow, TimersRunOnTheRealClockInTheDesktopLoop) {
  dialog_.SetTimer(7, 30);
  EXPECT_TRUE(desktoptest::runUntil([&] {
    return std::any_of(dialog_.log.begin(), dialog_.log.end(),
                       [](const std::string& e) { return e.rfind("timer7@", 0) == 0; });
  }));
}

}  // namespace
