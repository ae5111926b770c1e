// A modal dialog driven by window lines: message maps, keys, timers, errors and input end.
#include <gtest/gtest.h>

#include "text/utf.h"
#include "ui/clock.h"
#include "ui/script_driver.h"
#include "ui_test_support.h"

namespace {

using uitest::LoadedModule;
using uitest::Script;
using uitest::TestDialog;
using Log = std::vector<std::string>;

// The module is a fixture member, so its resources are loaded before a test body starts and stay
// until the dialogs local to that body are gone.
class ModalDialog : public ::testing::Test {
 protected:
  LoadedModule module{UI_TEST_RESOURCES};
};

// One ~close line yields three log entries: the close handler runs, then the cancel handler, and
// the window is destroyed last. Each ~click adds one "press" before that.
TEST_F(ModalDialog, ClickGoesThroughTheMessageMapAndCloseGivesCancel) {
  Script script({"~click 1001", "~click 1001", "~close"});
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.log, (Log{"init", "press", "press", "close", "cancel", "destroy"}));
  EXPECT_EQ(dialog.m_hWnd, nullptr) << "the object lets go of its window when the window is gone";
  EXPECT_EQ(dialog.pressButton.m_hWnd, nullptr);
  EXPECT_EQ(script.err.str(), "");
}

// The second ~type logs 李四 alone, which shows that it replaces the field's text and does not
// append. The blank after 张三 is part of the text. Enter ends the dialog because the focus is in an
// edit field, not on a button.
TEST_F(ModalDialog, TypingReplacesTheTextAndEnterInAnEditGivesOk) {
  Script script({"~type 1002 张三 ", "~type 1002 李四", "~key Enter"});
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.log, (Log{"init", "change:张三 ", "change:李四", "ok", "destroy"}));
}

TEST_F(ModalDialog, CloseHandlerReadsTheTypedText) {
  // The text is everything after the one blank that follows the id.
  Script script({"~type 1002  王五 ", "~close"});
  TestDialog dialog;
  dialog.DoModal();
  // The window is gone once DoModal returns, so the check reads the copy kept in nameAtClose.
  EXPECT_EQ(platform::toUtf8(dialog.nameAtClose.str()), " 王五 ");
}

TEST_F(ModalDialog, TabMovesTheFocusInTabOrderSkippingDisabledControls) {
  Script script(
      {"~dump", "~key Tab", "~dump", "~key Tab", "~dump", "~key Tab", "~dump", "~key Shift+Tab", "~dump", "~close"});
  TestDialog dialog;
  dialog.DoModal();
  std::vector<std::string> focused;
  std::istringstream lines(script.out.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" focused") != std::string::npos) focused.push_back(line.substr(0, line.find(" \"")));
  }
  EXPECT_EQ(focused, (Log{"  edit 1002", "  button 1001", "  edit 1004", "  edit 1002", "  edit 1004"}))
      << script.out.str();
}

// The Tab matters: it moves the focus from edit 1002 to button 1001, so Enter presses that button
// and the dialog stays open for the Esc.
TEST_F(ModalDialog, EnterOnAFocusedButtonPressesItAndEscCancels) {
  Script script({"~key Tab", "~key Enter", "~key Esc"});
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.log, (Log{"init", "press", "cancel", "destroy"}));
}

TEST_F(ModalDialog, CaretCIsEscInADialogToo) {
  // The blanks around ^C are deliberate, as the line must be recognised with them.
  Script script({"~key Tab", "~key Enter", " ^C "});
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.log, (Log{"init", "press", "cancel", "destroy"}));
  EXPECT_EQ(script.err.str(), "");
}

// With a 500 ms timer the first wait, 1600 ms, covers the ticks at 500, 1000 and 1500. The second
// ends at exactly 2000 ms, and the tick due at that moment must still fire.
TEST_F(ModalDialog, TimersFireInOrderAsVirtualTimePasses) {
  Script script({"~wait 1.6", "~wait 0.4", "~close"});
  TestDialog dialog;
  dialog.timerMs = 500;
  // The clock is a shared instance that may already have advanced in earlier tests, so every
  // expected time is an offset from this reading.
  std::int64_t start = platform::Clock::instance().nowMs();
  dialog.DoModal();
  EXPECT_EQ(platform::Clock::instance().nowMs() - start, 2000);
  Log ticks;
  for (const auto& entry : dialog.log) {
    if (entry.rfind("timer", 0) == 0) ticks.push_back(entry);
  }
  auto at = [&](int ms) { return "timer1@" + std::to_string(start + ms); };
  EXPECT_EQ(ticks, (Log{at(500), at(1000), at(1500), at(2000)}));
}

// A line aimed at a disabled button or a read-only field is a remark on the normal output, not a
// script error. The log shows that no handler ran for either line.
TEST_F(ModalDialog, ControlsThatCannotBeUsedIgnoreTheLine) {
  Script script({"~click 1003", "~type 1004 x", "~close"});
  TestDialog dialog;
  dialog.DoModal();
  EXPECT_EQ(dialog.log, (Log{"init", "close", "cancel", "destroy"}));
  EXPECT_NE(script.out.str().find("~click 1003: the button 1003 is disabled"), std::string::npos) << script.out.str();
  EXPECT_NE(script.out.str().find("~type 1004 x: the edit field 1004 is read-only"), std::string::npos);
  EXPECT_EQ(script.err.str(), "");
}

TEST_F(ModalDialog, MistakesAreErrorsThatNameTheLine) {
  struct Case {
    std::string line, message;
  };
  for (const Case& c :
       {Case{"~click 4242", "~click 4242: no control 4242 in \"测试对话框\""},
        Case{"~click 1002", "~click 1002: control 1002 is not a button"},
        Case{"~type 1001 x", "~type 1001 x: control 1001 is not an edit field"},
        Case{"~key F1", "~key F1: unknown key"}, Case{"~wait soon", "~wait soon: expected a number of seconds"},
        Case{"~frobnicate", "unknown window command \"~frobnicate\""},
        Case{"~window Nothing", "no open window is called \"Nothing\""},
        Case{"ZendraPlay", "ZendraPlay: not a window line, and the dialog \"测试对话框\" is open"}}) {
    SCOPED_TRACE(c.line);
    int errorsBefore = platform::windowScriptErrorCount();
    Script script({c.line, "~close"});
    TestDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(script.err.str().find(c.message), std::string::npos) << script.err.str();
    EXPECT_EQ(platform::windowScriptErrorCount(), errorsBefore + 1);
  }
}

// The log has "cancel" but no "close", because the end of input acts as Esc and does not go
// through the close handler.
TEST_F(ModalDialog, InputThatEndsClosesTheDialogWithEscAndSaysSo) {
  Script script({"~click 1001"});
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.log, (Log{"init", "press", "cancel", "destroy"}));
  EXPECT_NE(script.err.str().find("the input ended while the dialog \"测试对话框\" was open; it is closed with Esc"),
            std::string::npos);
}

TEST_F(ModalDialog, DumpShowsTheWindowTree) {
  Script script({"~type 1002 abc", "~dump", "~close"});
  TestDialog dialog;
  dialog.DoModal();
  std::string dump = script.out.str();
  // Each child fragment starts with a line break and two blanks, which ties it to the start of an
  // indented line. The control fragments stop at "rect=" because sizes depend on the font.
  for (const char* expected : {"dialog 200 \"测试对话框\" visible enabled modal rect=0,0,",
                               "\n  static -1 \"名称名称：\" visible enabled rect=",
                               "\n  edit 1002 \"abc\" visible enabled tabstop focused rect=",
                               "\n  button 1001 \"按下\" visible enabled tabstop rect=",
                               "\n  button 1003 \"Disabled\" visible disabled tabstop rect=",
                               "\n  edit 1004 \"\" visible enabled tabstop readonly rect="}) {
    EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\nin:\n" << dump;
  }
}

// The module has no template 4321, so no window can be made, and DoModal returns -1, which differs
// from both IDOK and IDCANCEL.
TEST_F(ModalDialog, AMissingTemplateFailsTheDialog) {
  class Missing : public CDialog {
   public:
    Missing() : CDialog(4321) {}
  } dialog;
  EXPECT_EQ(dialog.DoModal(), -1);
}

}  // namespace
