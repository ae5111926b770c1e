// A dialog that paints: it places itself on every paint, as the record dialog does, and draws a
// bitmap resource stretched through a client DC, as the player panel does.
#include <gtest/gtest.h>

#include "ui/script_driver.h"
#include "ui_test_support.h"

namespace {

using uitest::LoadedModule;

class PaintingDialog : public CDialog {
 public:
  explicit PaintingDialog(HINSTANCE pictures) : CDialog(uitest::kTestDialog), pictures_(pictures) {}
  int paints = 0;
  RECT drawn{};

 protected:
  void OnPaint() {
    CPaintDC paint(this);
    ++paints;
    CRect window;
    GetWindowRect(&window);
    int left = GetSystemMetrics(SM_CXSCREEN) / 2 - window.Width() / 2;
    MoveWindow(left, 40, window.Width(), window.Height(), TRUE);
    drawPicture(GetDlgItem(1004), 117);
  }

  void drawPicture(CWnd* control, UINT bitmap) {
    CImage image;
    image.LoadFromResource(pictures_, bitmap);
    CClientDC dc(this);
    CRect rect;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    double ratio = static_cast<double>(image.GetWidth() / image.GetHeight());
    rect.right = rect.left + static_cast<int>(rect.Height() * ratio);
    dc.SetStretchBltMode(HALFTONE);
    image.StretchBlt(dc.m_hDC, rect, SRCCOPY);
    drawn = rect;
  }

  DECLARE_MESSAGE_MAP()

 private:
  HINSTANCE pictures_;
};

BEGIN_MESSAGE_MAP(PaintingDialog, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(Painting, PlacementOnPaintSettlesAndStretchedPicturesShow) {
  LoadedModule pictures(UI_PLUGIN_RESOURCES);
  LoadedModule dialogs(UI_TEST_RESOURCES);
  PaintingDialog dialog(pictures.instance());
  ASSERT_TRUE(dialog.Create(uitest::kTestDialog));
  // With the field hidden the picture drawn in its place stays in view.
  dialog.GetDlgItem(1004)->ShowWindow(SW_HIDE);
  dialog.ShowWindow(SW_SHOW);
  platform::runPendingWindowMessages();
  // The first paint moves the window, which paints once more at the new place, and no more.
  EXPECT_EQ(dialog.paints, 2);
  CRect window;
  dialog.GetWindowRect(&window);
  EXPECT_EQ(window.left, GetSystemMetrics(SM_CXSCREEN) / 2 - window.Width() / 2);
  EXPECT_EQ(window.top, 40);

  std::ostringstream err;
  std::string png = uitest::temporaryPath("painting.png");
  ASSERT_TRUE(platform::writeWindowPicture("", png, err)) << err.str();
  EXPECT_EQ(dialog.paints, 2) << "a picture does not repaint what is painted";
  // The picture is square, as high as the control, at the control's left edge.
  POINT origin = platform::ui::clientOrigin(uitest::windowOf(dialog.m_hWnd));
  RECT square = dialog.drawn;
  CRect field;
  dialog.GetDlgItem(1004)->GetWindowRect(&field);
  EXPECT_EQ(square.bottom - square.top, field.Height());
  EXPECT_EQ(square.right - square.left, field.Height());
  RECT inPicture{origin.x - window.left + square.left, origin.y - window.top + square.top,
                 origin.x - window.left + square.right, origin.y - window.top + square.bottom};
  int area = (square.right - square.left) * (square.bottom - square.top);
  EXPECT_GT(uitest::pixelsUnlike(png, inPicture, GetSysColor(COLOR_BTNFACE)), area / 2) << "the barcode shows";
  // The other controls painted themselves after their dialog.
  CRect button;
  dialog.GetDlgItem(1001)->GetWindowRect(&button);
  button.OffsetRect(-window.left, -window.top);
  EXPECT_GT(uitest::pixelsUnlike(png, button, GetSysColor(COLOR_BTNFACE)), button.Width());
  dialog.DestroyWindow();
}

}  // namespace
