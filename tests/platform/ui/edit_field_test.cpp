// Edit fields as the keyboard and the pointer use them: a caret that moves by whole characters,
// a selection, deleting at the caret, and the clipboard, through the '~' lines scripts use and
// in the field's own picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "gui/framework.h"
#include "text/utf.h"
#include "ui/render/text_line.h"
#include "ui/script_driver.h"
#include "ui/window/edit_field.h"
#include "ui_test_support.h"

namespace {

using uitest::TestDialog;

// A Chinese character, e with two combining accents, an emoji (a surrogate pair) and x: the
// caret may stand only at 0, 1, 4, 6 and 7.
const std::u16string kMixed = u"张e\u0301\u0302\U0001F600x";

class EditField : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog_.Create(uitest::kTestDialog));
    dialog_.ShowWindow(SW_SHOW);
    platform::runPendingWindowMessages();
  }
  void TearDown() override {
    if (dialog_.m_hWnd != nullptr) dialog_.DestroyWindow();
  }

  // Runs '~' lines against the dialog; each must be done.
  void lines(const std::vector<std::string>& script) {
    for (const std::string& line : script) {
      std::ostringstream out, err;
      ASSERT_TRUE(platform::handleScriptLine(line, out, err)) << line << ": " << err.str();
    }
  }
  platform::ui::Window& field(int id) { return uitest::windowOf(dialog_.GetDlgItem(id)->m_hWnd); }
  // What the plug-in reads back.
  std::u16string textOf(int id) {
    char16_t buffer[256] = {};
    GetWindowTextW(GetDlgItem(dialog_.m_hWnd, id), buffer, 256);
    return buffer;
  }
  std::string picture(const std::string& name) {
    std::string png = uitest::temporaryPath(name);
    std::ostringstream err;
    EXPECT_TRUE(platform::writeWindowPicture("", png, err)) << err.str();
    return png;
  }

  uitest::LoadedModule module_{UI_TEST_RESOURCES};
  TestDialog dialog_;
};

TEST_F(EditField, TheCaretMovesAndDeletesByWholeCharacters) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::u16string result;  // after the keys and then "|" typed at the caret
  };
  const Case cases[] = {
      {"typed text leaves the caret after it", {}, u"张e\u0301\u0302\U0001F600x|"},
      {"Home", {"Home"}, u"|张e\u0301\u0302\U0001F600x"},
      {"Left past one letter", {"Left"}, u"张e\u0301\u0302\U0001F600|x"},
      {"Left past a surrogate pair", {"Left", "Left"}, u"张e\u0301\u0302|\U0001F600x"},
      {"Left past a letter and its accents", {"Left", "Left", "Left"}, u"张|e\u0301\u0302\U0001F600x"},
      {"Left stops at the start", {"Home", "Left"}, u"|张e\u0301\u0302\U0001F600x"},
      {"Right from the start", {"Home", "Right", "Right"}, u"张e\u0301\u0302|\U0001F600x"},
      {"Right stops at the end", {"Home", "Right", "Right", "Right", "Right", "Right"}, kMixed + u"|"},
      {"End", {"Home", "End"}, kMixed + u"|"},
      {"Backspace takes the whole pair", {"Left", "Backspace"}, u"张e\u0301\u0302|x"},
      {"Backspace takes the accents with their letter", {"Left", "Left", "Backspace"}, u"张|\U0001F600x"},
      {"Delete takes the letter after the caret, accents and all", {"Home", "Right", "Delete"}, u"张|\U0001F600x"},
      {"Backspace at the start does nothing", {"Home", "Backspace"}, u"|张e\u0301\u0302\U0001F600x"},
      {"Delete at the end does nothing", {"Delete"}, kMixed + u"|"},
      {"a selection replaced by typing", {"Home", "Shift+Right", "Shift+Right"}, u"|\U0001F600x"},
      {"a selection made backwards", {"Shift+Left", "Shift+Left"}, u"张e\u0301\u0302|"},
      {"Shift+Home then Delete", {"Left", "Shift+Home", "Delete"}, u"|x"},
      {"Left closes a selection at its start", {"Shift+Home", "Left"}, u"|张e\u0301\u0302\U0001F600x"},
      {"Right closes a selection at its end", {"Home", "Shift+Right", "Right"}, u"张|e\u0301\u0302\U0001F600x"},
      {"Ctrl+A selects everything", {"Home", "Ctrl+A"}, u"|"},
      {"copy and paste", {"Home", "Shift+Right", "Ctrl+C", "End", "Ctrl+V"}, kMixed + u"张|"},
      {"cut and paste", {"Shift+Left", "Ctrl+X", "Home", "Ctrl+V"}, u"x|张e\u0301\u0302\U0001F600"},
      {"copying nothing keeps the clipboard",
       {"Shift+Left", "Ctrl+C", "Home", "Ctrl+C", "Ctrl+V"},
       u"x|张e\u0301\u0302\U0001F600x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lines({"~type 1002 " + platform::toUtf8(kMixed)});
    for (const std::string& key : c.keys) lines({"~key " + key});
    dialog_.log.clear();
    lines({"~text |"});
    EXPECT_EQ(platform::toUtf8(textOf(1002)), platform::toUtf8(c.result));
    EXPECT_EQ(dialog_.log.back(), "change:" + platform::toUtf8(c.result)) << "the dialog hears of each change";
  }
}

TEST_F(EditField, TypedTextIsExactlyWhatThePlugInReads) {
  // Control characters are no text in a one-line field; the rest goes in as typed, at the caret.
  lines({"~type 1002 名字", "~key Home", "~text 新\t的", "~key End", "~text  A\xC2\xA0z"});
  EXPECT_EQ(textOf(1002), u"新的名字 A\u00A0z");
  // A read-only field takes no typing and no keys that change it.
  dialog_.GetDlgItem(1004)->SetWindowTextW(u"只读");
  dialog_.GetDlgItem(1004)->SetFocus();
  std::ostringstream out, err;
  EXPECT_TRUE(platform::handleScriptLine("~text x", out, err)) << err.str();
  for (const char* key : {"~key Backspace", "~key Ctrl+X", "~key Ctrl+V"}) {
    EXPECT_TRUE(platform::handleScriptLine(key, out, err)) << err.str();
  }
  EXPECT_EQ(textOf(1004), u"只读");
  // Edit keys need a focused field.
  dialog_.GetDlgItem(1001)->SetFocus();
  EXPECT_FALSE(platform::handleScriptLine("~key Left", out, err));
  EXPECT_NE(err.str().find("no edit field has the focus"), std::string::npos) << err.str();
}

TEST_F(EditField, TheFieldDrawsItsCaretAndSelection) {
  lines({"~type 1002 abc张三", "~key Home"});
  platform::ui::Window& edit = field(1002);
  const platform::ui::Window& top = uitest::windowOf(dialog_.m_hWnd);
  RECT box = platform::ui::editTextBox(edit);
  int left = edit.rect.left - top.rect.left, top_ = edit.rect.top - top.rect.top;
  // The caret is a black column, the field's height less its border, at the insertion point.
  auto column = [&](int x) {
    return RECT{x, top_ + box.top + 1, x + 1, edit.rect.bottom - top.rect.top - box.top - 1};
  };
  std::string home = picture("edit-home.png");
  EXPECT_EQ(uitest::pixelsUnlike(home, column(left + box.left), RGB(0, 0, 0)), 0) << "at Home, at the text's start";
  platform::ui::TextLine line(edit.text, platform::ui::editFont(edit));
  lines({"~key Right", "~key Right", "~key Right"});
  std::string third = picture("edit-third.png");
  int caret = left + box.left + line.caretX(3);
  EXPECT_EQ(uitest::pixelsUnlike(third, column(caret), RGB(0, 0, 0)), 0) << "after the third letter";
  EXPECT_GT(uitest::pixelsUnlike(third, column(left + box.left), RGB(0, 0, 0)), 0) << "one caret, where it now is";
  EXPECT_GT(uitest::pixelsUnlike(home, column(caret), RGB(0, 0, 0)), 0);
  // Shift+End selects the Chinese characters: they stand on the highlight colour.
  lines({"~key Shift+End"});
  std::string selected = picture("edit-selected.png");
  RECT chinese{left + box.left + line.caretX(3) + 1, top_ + box.top, left + box.left + line.caretX(5) - 1,
               top_ + box.top + line.height()};
  int area = (chinese.right - chinese.left) * (chinese.bottom - chinese.top);
  EXPECT_LT(uitest::pixelsUnlike(selected, chinese, GetSysColor(COLOR_HIGHLIGHT)), area / 2);
  EXPECT_EQ(uitest::pixelsUnlike(home, chinese, GetSysColor(COLOR_HIGHLIGHT)), area) << "none before";
  // Without the focus the field shows neither caret nor selection.
  dialog_.GetDlgItem(1001)->SetFocus();
  std::string unfocused = picture("edit-unfocused.png");
  EXPECT_EQ(uitest::pixelsUnlike(unfocused, chinese, GetSysColor(COLOR_HIGHLIGHT)), area);
  EXPECT_GT(uitest::pixelsUnlike(unfocused, column(caret), RGB(0, 0, 0)), 0);
}

TEST_F(EditField, LongTextScrollsToKeepTheCaretInView) {
  platform::ui::Window& edit = field(1002);
  RECT box = platform::ui::editTextBox(edit);
  lines({"~type 1002 这是一段比姓名栏宽得多的备注文字ABCDEFGHIJ"});
  platform::ui::TextLine line(edit.text, platform::ui::editFont(edit));
  ASSERT_GT(line.width(), box.right - box.left);
  auto caretInView = [&] {
    int x = platform::ui::editTextOrigin(edit, line) + line.caretX(edit.caret);
    return x >= box.left && x < box.right;
  };
  EXPECT_TRUE(caretInView()) << "at the end";
  lines({"~key Home"});
  EXPECT_TRUE(caretInView()) << "at the start";
  EXPECT_EQ(platform::ui::editTextOrigin(edit, line), box.left);
  for (int i = 0; i < 20; ++i) lines({"~key Right"});
  EXPECT_TRUE(caretInView()) << "in the middle";
  // Text that fits again shows from its start.
  lines({"~key Ctrl+A", "~text 短"});
  platform::ui::TextLine shorter(edit.text, platform::ui::editFont(edit));
  EXPECT_EQ(platform::ui::editTextOrigin(edit, shorter), box.left);
}

TEST_F(EditField, APointPlacesTheCaretAtTheNearestCharacterBoundary) {
  lines({"~type 1002 " + platform::toUtf8(kMixed)});
  platform::ui::Window& edit = field(1002);
  platform::ui::TextLine line(edit.text, platform::ui::editFont(edit));
  int origin = platform::ui::editTextOrigin(edit, line);
  const auto& stops = line.caretStops();
  EXPECT_EQ(stops, (std::vector<std::size_t>{0, 1, 4, 6, 7}));
  for (std::size_t stop : stops) {
    SCOPED_TRACE(stop);
    platform::ui::moveCaretToPoint(edit, origin + line.caretX(stop), false);
    EXPECT_EQ(edit.caret, stop);
  }
  // Inside a character the nearer edge wins; far outside, the ends.
  int chinese = line.caretX(1);
  platform::ui::moveCaretToPoint(edit, origin + chinese / 4, false);
  EXPECT_EQ(edit.caret, 0u);
  platform::ui::moveCaretToPoint(edit, origin + chinese * 3 / 4, false);
  EXPECT_EQ(edit.caret, 1u);
  platform::ui::moveCaretToPoint(edit, -50, false);
  EXPECT_EQ(edit.caret, 0u);
  platform::ui::moveCaretToPoint(edit, 5000, true);
  EXPECT_EQ(edit.caret, kMixed.size());
  EXPECT_EQ(platform::ui::editSelection(edit), std::make_pair(std::size_t{0}, kMixed.size())) << "a drag selects";
}

}  // namespace
