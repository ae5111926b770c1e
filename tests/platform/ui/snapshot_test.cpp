// Pictures of windows: the dialog's own colours where they belong, and Chinese text drawn.
#include <gtest/gtest.h>

#include "ui/script_driver.h"
#include "ui_test_support.h"

namespace {

using uitest::LoadedModule;
using uitest::pixelAt;
using uitest::pixelsUnlike;

TEST(Snapshot, ShowsTheDialogColoursAndItsChineseText) {
  LoadedModule module(UI_TEST_RESOURCES);
  uitest::TestDialog dialog;
  ASSERT_TRUE(dialog.Create(uitest::kTestDialog));
  dialog.ShowWindow(SW_SHOW);
  std::string png = uitest::temporaryPath("test-dialog.png");
  std::ostringstream out, err;
  ASSERT_TRUE(platform::handleScriptLine("~snapshot " + png, out, err)) << err.str();

  CRect frame;
  dialog.GetWindowRect(&frame);
  POINT origin = platform::ui::clientOrigin(uitest::windowOf(dialog.m_hWnd));
  int dx = origin.x - frame.left, dy = origin.y - frame.top;
  CRect client;
  dialog.GetClientRect(&client);
  // The dialog's background comes from its control-colour answer.
  EXPECT_EQ(pixelAt(png, dx + client.right - 3, dy + client.bottom - 3), 0x9BAABEu);
  // A point of the caption bar is not the client colour.
  EXPECT_NE(pixelAt(png, client.Width() / 2, 5), 0x9BAABEu);

  // The Chinese label shows glyphs on the panel colour.
  CRect label;
  CWnd* first = CWnd::FromHandle(::GetDlgItem(dialog.m_hWnd, IDC_STATIC));
  ASSERT_NE(first, nullptr);
  first->GetWindowRect(&label);
  label.OffsetRect(-frame.left, -frame.top);
  int ink = pixelsUnlike(png, label, uitest::kPanelColor);
  EXPECT_GT(ink, 20) << "the label's characters are drawn";
  EXPECT_LT(ink, label.Width() * label.Height() / 2) << "on the panel colour";
  // The edit keeps the system's window colour.
  CRect edit;
  dialog.GetDlgItem(1002)->GetWindowRect(&edit);
  EXPECT_EQ(pixelAt(png, edit.CenterPoint().x - frame.left, edit.CenterPoint().y - frame.top), 0xFFFFFFu);
  dialog.DestroyWindow();
}

TEST(Snapshot, FailsWithAReasonForAnUnwritablePath) {
  LoadedModule module(UI_TEST_RESOURCES);
  uitest::TestDialog dialog;
  ASSERT_TRUE(dialog.Create(uitest::kTestDialog));
  std::ostringstream err;
  EXPECT_FALSE(platform::writeWindowPicture("200", "/nonexistent/dir/x.png", err));
  EXPECT_NE(err.str().find("cannot write /nonexistent/dir/x.png"), std::string::npos) << err.str();
  dialog.DestroyWindow();
}

}  // namespace
