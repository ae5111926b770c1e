// An edit field of a dialog on a real X server, used as a person uses one: a click puts the caret
// where it lands, a drag selects, the arrow keys, Home, End, Backspace and Delete edit at the
// caret, and Ctrl+A/C/X/V go through the desktop's clipboard. The screen shows the caret and
// the selection as the model's own picture has them.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "desktop_session.h"
#include "gui/framework.h"
#include "text/utf.h"
#include "ui/render/text_line.h"
#include "ui/script_driver.h"
#include "ui/window/edit_field.h"
#include "ui_test_support.h"

namespace {

using desktoptest::ScreenUser;

const std::string kTitle = "测试对话框";

class EditFieldOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    user_ = std::make_unique<ScreenUser>(desktoptest::desktopDisplay());
    ASSERT_TRUE(dialog_.Create(uitest::kTestDialog));
    dialog_.SetWindowPos(nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog_.ShowWindow(SW_SHOW);
    ASSERT_TRUE(desktoptest::runUntil([&] { return (window_ = user_->windowTitled(kTitle)) != 0; }));
    ASSERT_TRUE(desktoptest::runUntil([&] { return user_->keyboardWindow() == window_; }));
  }
  void TearDown() override {
    if (dialog_.m_hWnd != nullptr) dialog_.DestroyWindow();
  }

  platform::ui::Window& field() { return uitest::windowOf(dialog_.GetDlgItem(1002)->m_hWnd); }
  std::string text() { return platform::toUtf8(field().text); }
  // The screen x of the caret before the unit at index, and the field's middle row.
  int screenX(std::size_t index) {
    platform::ui::TextLine line(field().text, platform::ui::editFont(field()));
    return field().rect.left + platform::ui::editTextOrigin(field(), line) + line.caretX(index);
  }
  int middle() { return (field().rect.top + field().rect.bottom) / 2; }
  // Sets the text and clicks at the end of it, so that the field has the keyboard.
  void start(const char16_t* with) {
    SetDlgItemTextW(dialog_.m_hWnd, 1002, with);
    user_->clickAt(field().rect.right - 4, middle());
    ASSERT_TRUE(desktoptest::runUntil([&] { return GetFocus() == field().handle; }));
  }
  // Types a marker and waits for it: what came before it has been handled too.
  bool typedShows(const std::string& expected) {
    user_->key("bar", true);
    return desktoptest::runUntil([&] { return text() == expected; });
  }

  uitest::LoadedModule module_{UI_TEST_RESOURCES};
  std::unique_ptr<ScreenUser> user_;
  uitest::TestDialog dialog_;
  unsigned long window_ = 0;
};

TEST_F(EditFieldOnScreen, AClickPutsTheCaretWhereItLandsAndADragSelects) {
  start(u"张三李四");
  user_->clickAt(screenX(2) + 1, middle());
  EXPECT_TRUE(typedShows("张三|李四")) << text();
  // Left of the text, the caret goes to its start.
  user_->clickAt(field().rect.left + 2, middle());
  EXPECT_TRUE(typedShows("|张三|李四")) << text();
  // A drag from inside the second character to the end selects them; typing replaces them.
  user_->pressAt(screenX(2) + 2, middle());
  user_->moveTo(screenX(4) - 2, middle());
  user_->moveTo(field().rect.right - 3, middle());
  user_->release();
  EXPECT_TRUE(typedShows("|张|")) << text();
}

TEST_F(EditFieldOnScreen, KeysEditAtTheCaret) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, bool>> keys;  // X key name, Shift held
    const char* result;                              // after the keys and "|"
  };
  const Case cases[] = {
      {"Home", {{"Home", false}}, "|名字ab"},
      {"Left, Left", {{"Left", false}, {"Left", false}}, "名字|ab"},
      {"Home, Right", {{"Home", false}, {"Right", false}}, "名|字ab"},
      {"Backspace", {{"Left", false}, {"BackSpace", false}}, "名字|b"},
      {"Delete", {{"Home", false}, {"Delete", false}}, "|字ab"},
      {"Shift+Left twice, typed over", {{"Left", true}, {"Left", true}}, "名字|"},
      {"Shift+Home from the middle", {{"Left", false}, {"Home", true}}, "|b"},
      {"End after Home", {{"Home", false}, {"End", false}}, "名字ab|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(u"名字ab");
    for (const auto& [name, shift] : c.keys) user_->key(name, shift);
    EXPECT_TRUE(typedShows(c.result)) << text();
  }
}

TEST_F(EditFieldOnScreen, TheClipboardKeysUseTheDesktopsClipboard) {
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, "", -1);
  start(u"审图人张三");
  // Shift+Home, then Ctrl+C: the desktop's clipboard holds the selection.
  user_->key("Left", true);
  user_->key("Left", true);
  user_->key("c", false, true);
  std::string copied;
  ASSERT_TRUE(desktoptest::runUntil([&] {
    gchar* held = gtk_clipboard_wait_for_text(clipboard);
    copied = held == nullptr ? "" : held;
    g_free(held);
    return copied == "张三";
  })) << copied;
  // Ctrl+X takes it out, Ctrl+V at the start puts it back there.
  user_->key("x", false, true);
  ASSERT_TRUE(desktoptest::runUntil([&] { return text() == "审图人"; })) << text();
  user_->key("Home");
  user_->key("v", false, true);
  ASSERT_TRUE(desktoptest::runUntil([&] { return text() == "张三审图人"; })) << text();
  // Ctrl+A selects everything; what another program put on the clipboard replaces it.
  gtk_clipboard_set_text(clipboard, "李四", -1);
  user_->key("a", false, true);
  user_->key("v", false, true);
  EXPECT_TRUE(desktoptest::runUntil([&] { return text() == "李四"; })) << text();
}

TEST_F(EditFieldOnScreen, TheScreenShowsTheCaretAndTheSelection) {
  start(u"abc张三");
  user_->key("Left", true);
  ASSERT_TRUE(desktoptest::runUntil([&] { return platform::ui::editSelection(field()).first == 4; }));
  std::string png = uitest::temporaryPath("edit-on-screen.png");
  std::ostringstream err;
  ASSERT_TRUE(platform::writeWindowPicture(kTitle, png, err)) << err.str();
  desktoptest::Picture picture = desktoptest::readPng(png);
  const RECT& top = uitest::windowOf(dialog_.m_hWnd).rect;
  // The picture has the selection on the highlight colour, and the screen shows that picture.
  COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  std::uint32_t rgb = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
  EXPECT_EQ(picture.at(screenX(4) + 2 - top.left, field().rect.top + 4 - top.top), rgb);
  EXPECT_TRUE(desktoptest::screenShows(*user_, user_->placeOf(window_), picture));
}

}  // namespace
