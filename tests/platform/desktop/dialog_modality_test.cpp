// Modal and modeless dialogs beside the host's own main window: a modal dialog runs the GTK
// main loop until it ends and blocks the main window meanwhile; a modeless one does not.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <thread>

#include "desktop_session.h"
#include "gui/framework.h"
#include "ui/desktop/desktop.h"
#include "ui/script/window_target.h"
#include "ui/script_driver.h"
#include "ui_test_support.h"

namespace {

using desktoptest::Place;
using desktoptest::ScreenUser;
using uitest::TestDialog;
using Log = std::vector<std::string>;

const std::string kTitle = "测试对话框";
const std::string kMainTitle = "hostcad main window";

struct WidgetDeleter {
  void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
};

class DialogModality : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = desktoptest::desktopDisplay();
    user_ = std::make_unique<ScreenUser>(display_);
    main_.reset(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(GTK_WINDOW(main_.get()), kMainTitle.c_str());
    gtk_window_move(GTK_WINDOW(main_.get()), 600, 100);
    gtk_window_set_default_size(GTK_WINDOW(main_.get()), 300, 200);
    GtkWidget* button = gtk_button_new_with_label("count");
    g_signal_connect(button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer clicks) { ++*static_cast<int*>(clicks); }),
                     &mainClicks_);
    gtk_container_add(GTK_CONTAINER(main_.get()), button);
    gtk_widget_show_all(main_.get());
    platform::desktop::setMainWindow(GTK_WINDOW(main_.get()));
    unsigned long main = 0;
    ASSERT_TRUE(desktoptest::runUntil([&] { return (main = user_->windowTitled(kMainTitle)) != 0; }));
    Place place = user_->placeOf(main);
    mainCentre_ = POINT{place.x + place.width / 2, place.y + place.height / 2};
    // Where a dialog of the template has its button and close box, from one made to look.
    TestDialog sample;
    ASSERT_TRUE(sample.Create(uitest::kTestDialog));
    const RECT& dialog = uitest::windowOf(sample.m_hWnd).rect;
    const RECT& button1001 = uitest::windowOf(sample.GetDlgItem(1001)->m_hWnd).rect;
    buttonOffset_ = POINT{(button1001.left + button1001.right) / 2 - dialog.left,
                          (button1001.top + button1001.bottom) / 2 - dialog.top};
    closeBoxOffset_ = POINT{dialog.right - dialog.left - 16, 14};
    sample.DestroyWindow();
  }
  void TearDown() override {
    platform::desktop::setMainWindow(nullptr);
    platform::desktop::setDialogsFollowInput(false);
  }

  uitest::LoadedModule module_{UI_TEST_RESOURCES};
  std::string display_;
  std::unique_ptr<ScreenUser> user_;
  std::unique_ptr<GtkWidget, WidgetDeleter> main_;
  int mainClicks_ = 0;
  POINT mainCentre_{};
  POINT buttonOffset_{};
  POINT closeBoxOffset_{};
};

TEST_F(DialogModality, AModalDialogRunsUntilItEndsAndBlocksTheMainWindow) {
  // A person at the screen while this thread is inside the dialog's loop: a click on the main
  // window, then the dialog's button, then its close box.
  std::thread person([this] {
    ScreenUser user(display_);
    unsigned long window = user.waitForWindow(kTitle);
    if (window == 0) return;
    Place place = user.placeOf(window);
    user.clickAt(mainCentre_.x, mainCentre_.y);
    user.clickAt(place.x + buttonOffset_.x, place.y + buttonOffset_.y);
    user.clickAt(place.x + closeBoxOffset_.x, place.y + closeBoxOffset_.y);
  });
  TestDialog dialog;
  INT_PTR result = dialog.DoModal();
  person.join();
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dialog.log, (Log{"init", "press", "close", "cancel", "destroy"}));
  EXPECT_EQ(mainClicks_, 0) << "the main window took a click while the modal dialog ran";
  EXPECT_TRUE(desktoptest::runUntil([&] { return user_->windowTitled(kTitle) == 0; })) << "the dialog left the screen";
}

TEST_F(DialogModality, TheKeyboardGoesBackToTheMainWindowWhenADialogCloses) {
  // No window manager gives it back here: without the backend the keyboard falls to the root
  // window, and keys reach whatever lies under the pointer, here nothing.
  unsigned long main = user_->windowTitled(kMainTitle);
  std::thread person([this] {
    ScreenUser user(display_);
    unsigned long window = user.waitForWindow(kTitle);
    if (window == 0) return;
    Place place = user.placeOf(window);
    user.clickAt(place.x + closeBoxOffset_.x, place.y + closeBoxOffset_.y);
    user.moveTo(1270, 1010);
  });
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  person.join();
  EXPECT_TRUE(desktoptest::runUntil([&] { return user_->keyboardWindow() == main; }));
  ASSERT_TRUE(desktoptest::runUntil([&] { return user_->windowTitled(kTitle) == 0; }));

  // A modeless dialog that has the keyboard gives it back as it is destroyed.
  TestDialog modeless;
  ASSERT_TRUE(modeless.Create(uitest::kTestDialog));
  modeless.ShowWindow(SW_SHOW);
  unsigned long window = 0;
  ASSERT_TRUE(desktoptest::runUntil([&] { return (window = user_->windowTitled(kTitle)) != 0; }));
  ASSERT_TRUE(desktoptest::runUntil([&] { return user_->keyboardWindow() == window; }));
  modeless.DestroyWindow();
  EXPECT_TRUE(desktoptest::runUntil([&] { return user_->keyboardWindow() == main; }));
}

TEST_F(DialogModality, TimersRunInTheModalLoopOnTheRealClock) {
  // Nobody touches the screen: a timer alone, firing in the nested loop, ends the dialog.
  UINT_PTR timer = SetTimer(
      nullptr, 0, 40, [](HWND, UINT, UINT_PTR, DWORD) { EndDialog(platform::ui::findWindowByName("测试对话框"), 42); });
  TestDialog dialog;
  dialog.timerMs = 15;
  INT_PTR result = dialog.DoModal();
  KillTimer(nullptr, timer);
  EXPECT_EQ(result, 42);
  long ticks = std::count_if(dialog.log.begin(), dialog.log.end(),
                             [](const std::string& e) { return e.rfind("timer1@", 0) == 0; });
  EXPECT_GE(ticks, 1) << "the dialog's own timer fired while it ran";
}

TEST_F(DialogModality, AModelessDialogLeavesTheMainWindowUsable) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create(uitest::kTestDialog));
  dialog.ShowWindow(SW_SHOW);
  unsigned long window = 0;
  ASSERT_TRUE(desktoptest::runUntil([&] { return (window = user_->windowTitled(kTitle)) != 0; }));
  user_->clickAt(mainCentre_.x, mainCentre_.y);
  EXPECT_TRUE(desktoptest::runUntil([&] { return mainClicks_ == 1; }));
  Place place = user_->placeOf(window);
  user_->clickAt(place.x + buttonOffset_.x, place.y + buttonOffset_.y);
  EXPECT_TRUE(desktoptest::runUntil([&] { return dialog.log.size() == 2; }));
  EXPECT_EQ(dialog.log, (Log{"init", "press"}));
  dialog.DestroyWindow();
}

TEST_F(DialogModality, AScriptDrivesAModalDialogWhileItsWindowShows) {
  platform::desktop::setDialogsFollowInput(true);
  bool shownBeforeTheFirstLine = false;
  Log lines{"~type 1002 脚本", "~click 1001", "~close"};
  std::size_t next = 0;
  platform::setLineSource([&]() -> std::optional<std::string> {
    if (next == 0) shownBeforeTheFirstLine = user_->windowTitled(kTitle) != 0;
    if (next == lines.size()) return std::nullopt;
    return lines[next++];
  });
  TestDialog dialog;
  INT_PTR result = dialog.DoModal();
  platform::setLineSource(nullptr);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dialog.log, (Log{"init", "change:脚本", "press", "close", "cancel", "destroy"}));
  EXPECT_TRUE(shownBeforeTheFirstLine) << "the window is on the screen while the script runs";
}

}  // namespace
