// Controls stand where the template's dialog units put them for the template's font.
#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace {

using uitest::LoadedModule;
using uitest::TestDialog;
using uitest::windowOf;

// Adding half the divisor rounds to the nearest pixel for the non-negative values used here:
// mulDiv(30, 13, 8) is (390 + 4) / 8 = 49, where plain division would give 48.
int mulDiv(int a, int b, int c) { return (a * b + c / 2) / c; }

TEST(DialogLayout, ControlsStandWhereDialogUnitsPutThem) {
  LoadedModule module(UI_TEST_RESOURCES);
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create(uitest::kTestDialog));
  auto& window = windowOf(dialog.m_hWnd);
  int bx = window.baseUnitX;
  int by = window.baseUnitY;
  // An 8-point sans-serif face on a 96 dpi screen.
  EXPECT_GE(bx, 5);
  EXPECT_LE(bx, 8);
  EXPECT_GE(by, 12);
  EXPECT_LE(by, 16);

  CRect client;
  dialog.GetClientRect(&client);
  EXPECT_EQ(client.Width(), mulDiv(160, bx, 4));
  EXPECT_EQ(client.Height(), mulDiv(80, by, 8));

  CRect frame;
  dialog.GetWindowRect(&frame);
  EXPECT_EQ(frame.left, 0) << "an absolutely aligned template at 0,0 opens at the screen's corner";
  EXPECT_EQ(frame.top, 0);

  POINT origin = platform::ui::clientOrigin(window);
  struct Case {
    int id, x, y, cx, cy;
  };
  for (const Case& c :
       {Case{1002, 40, 8, 80, 12}, Case{1001, 8, 30, 40, 14}, Case{1003, 56, 30, 40, 14}, Case{1004, 8, 50, 60, 12}}) {
    SCOPED_TRACE("control " + std::to_string(c.id));
    CWnd* control = dialog.GetDlgItem(c.id);
    ASSERT_NE(control, nullptr);
    CRect r;
    control->GetWindowRect(&r);
    EXPECT_EQ(r.left, origin.x + mulDiv(c.x, bx, 4));
    EXPECT_EQ(r.top, origin.y + mulDiv(c.y, by, 8));
    EXPECT_EQ(r.Width(), mulDiv(c.cx, bx, 4));
    EXPECT_EQ(r.Height(), mulDiv(c.cy, by, 8));
    CRect inDialog = r;
    dialog.ScreenToClient(&inDialog);
    EXPECT_EQ(inDialog.left, mulDiv(c.x, bx, 4));
  }
  dialog.DestroyWindow();
}

TEST(DialogLayout, MovingTheDialogMovesItsControls) {
  LoadedModule module(UI_TEST_RESOURCES);
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create(uitest::kTestDialog));
  CRect before, buttonBefore;
  dialog.GetWindowRect(&before);
  dialog.GetDlgItem(1001)->GetWindowRect(&buttonBefore);
  dialog.MoveWindow(300, 200, before.Width(), before.Height());
  CRect after, buttonAfter;
  dialog.GetWindowRect(&after);
  dialog.GetDlgItem(1001)->GetWindowRect(&buttonAfter);
  EXPECT_EQ(after.left, 300);
  EXPECT_EQ(after.top, 200);
  EXPECT_EQ(after.Width(), before.Width());
  // Compares shifts, not positions: the button must travel exactly as far as its dialog, wherever
  // both stood before.
  EXPECT_EQ(buttonAfter.left - buttonBefore.left, 300 - before.left);
  EXPECT_EQ(buttonAfter.top - buttonBefore.top, 200 - before.top);
  // SWP_NOSIZE makes the two zeros for width and height ignored, and SWP_NOZORDER does the same
  // for the null window. The width must therefore survive the call.
  dialog.SetWindowPos(nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  dialog.GetWindowRect(&after);
  EXPECT_EQ(after.left, 10);
  EXPECT_EQ(after.top, 20);
  EXPECT_EQ(after.Width(), before.Width());
  dialog.DestroyWindow();
}

TEST(DialogLayout, ScreenMetricsComeFromTheScreenSettings) {
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
}

}  // namespace
