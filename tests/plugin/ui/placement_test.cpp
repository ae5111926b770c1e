// Where the record dialog and the player panel open, from the place each remembers: kept on
// the primary screen by the same bounds.
#include "dialog_test_support.h"
#include "os/screen_size.h"
#include "shell/settings_store.h"
#include "ui/play_panel.h"
#include "ui/record_wnd.h"

namespace dialogtest {
namespace {

// One row: a screen, a stored position and where the window must open. The left edge is judged by
// itself, and so is the top, so a row can correct one and keep the other.
struct Case {
  const char* what;
  int screenWidth, screenHeight;
  int storedLeft, storedTop;
  bool centred;     // the stored left is replaced by the horizontal middle
  int expectedTop;  // the stored top, or 0
};

// Rows sit on both sides of each limit. At 1920 by 1080 a left of 1870 is kept and 1871 is
// centred; a top of 580 is kept and 581 becomes 0. On the 480-high screen the top limit is 480 -
// 500 = -20, so no top can satisfy both bounds and every one becomes 0.
const Case kCases[] = {
    {"first use", 1920, 1080, 0, 0, false, 0},
    {"left -10", 1920, 1080, -10, 100, true, 100},
    {"left width - 49", 1920, 1080, 1920 - 49, 100, true, 100},
    {"left width - 50", 1920, 1080, 1920 - 50, 100, false, 100},
    {"top -1", 1920, 1080, 300, -1, false, 0},
    {"top height - 499", 1920, 1080, 300, 1080 - 499, false, 0},
    {"top height - 500", 1920, 1080, 300, 1080 - 500, false, 1080 - 500},
    {"low screen, top 0", 800, 480, 300, 0, false, 0},
    {"low screen, top 10", 800, 480, 300, 10, false, 0},
    {"low screen, top -20", 800, 480, 300, -20, false, 0},
};

class Placement : public DialogTest {
 protected:
  // Overwrites both values, so the position saved when the previous row's window closed cannot
  // leak into this row.
  static void store(const WCHAR* keyPath, const Case& c) {
    writeRegDword(HKEY_CURRENT_USER, keyPath, windowLeftValue, c.storedLeft);
    writeRegDword(HKEY_CURRENT_USER, keyPath, windowTopValue, c.storedTop);
  }
  static void expectPlace(HWND window, const Case& c) {
    const RECT r = windowRect(window);
    const int width = r.right - r.left;
    // The halves are taken separately, which matters for odd widths: 301 on a 1920 screen gives
    // 960 - 150 = 810, while halving the difference would give 809.
    const int left = c.centred ? c.screenWidth / 2 - width / 2 : c.storedLeft;
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, c.expectedTop);
  }
};

TEST_F(Placement, TheRecordDialogGoesToItsRememberedPlaceWithinTheScreen) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    platform::setScreenSize(c.screenWidth, c.screenHeight);
    store(voiceRecKeyPath, c);
    CRecordWnd dialog;
    // The look runs when the modal loop first asks for input, after the dialog has been placed;
    // the Escape line then ends the loop so the next row can start.
    Script script({look([&] { expectPlace(dialog.m_hWnd, c); }), {"~key esc"}});
    dialog.DoModal();
    EXPECT_EQ(script.err.str(), "");
  }
}

TEST_F(Placement, ThePlayerPanelGoesToItsRememberedPlaceWithinTheScreen) {
  const std::string wav = writeSweep("note.wav", 1.0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    platform::setScreenSize(c.screenWidth, c.screenHeight);
    store(voicePlayKeyPath, c);
    // Opened without playback, since only the placement is of interest.
    CPlay* panel = openPanel(wav, false);
    ASSERT_NE(panel, nullptr);
    expectPlace(panel->m_hWnd, c);
    SendMessageW(panel->m_hWnd, WM_CLOSE, 0, 0);
    writeSweep("note.wav", 1.0);  // the panel deleted it
  }
}

TEST_F(Placement, ThePlaceARecordDialogWasClosedAtIsWhereTheNextOneOpens) {
  CRecordWnd first;
  RECT closedAt{};
  Script script({look([&] {
                   HWND h = first.m_hWnd;
                   const RECT r = windowRect(h);
                   // Moved by hand; a paint brings it back, so only the close box sees the move.
                   MoveWindow(h, 410, 220, r.right - r.left, r.bottom - r.top, FALSE);
                   closedAt = windowRect(h);
                 }),
                 {"~close"}});
  first.DoModal();
  // 410 and 220 lie inside the bounds for the 1920 by 1080 screen set in SetUp, so the second
  // dialog must open exactly there, neither centred nor moved to the top.
  EXPECT_EQ(storedNumber(voiceRecKeyPath, windowLeftValue), 410);
  EXPECT_EQ(storedNumber(voiceRecKeyPath, windowTopValue), 220);

  CRecordWnd second;
  Script again({look([&] {
                  EXPECT_EQ(windowRect(second.m_hWnd).left, closedAt.left);
                  EXPECT_EQ(windowRect(second.m_hWnd).top, closedAt.top);
                }),
                {"~close"}});
  second.DoModal();
}

}  // namespace
}  // namespace dialogtest
