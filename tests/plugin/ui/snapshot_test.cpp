// Pictures of both windows as the window system renders them: the panel colour behind the
// dialogs and their static texts, black text, the icons on the buttons and the pictures on
// the left. The pictures are kept in the build tree for a person to look at.
#include <cairo.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "dialog_test_support.h"
#include "ui/panel_colour.h"
#include "ui/play_panel.h"
#include "ui/record_wnd.h"
#include "ui/script_driver.h"
#include "ui/window/window.h"

namespace dialogtest {
namespace {

// Checks the drawn look of both windows by counting pixels of a given colour inside a control's
// rectangle. A window is written to a PNG file while it is open, and a Picture reads the file back
// and turns screen coordinates into picture coordinates, so that window rectangles can be used
// directly. The colour tests are coarse ranges, apart from the exact panel colour, and the counts
// are mostly lower bounds. A count of zero is expected where a disabled button must have lost its
// icon's colour.
struct Rgb {
  int r, g, b;
};

// A PNG picture of a window, read back, with its pixels addressed in screen coordinates.
class Picture {
 public:
  // The origin is the window's place now, not when the picture was written, so the window must not
  // move in between.
  Picture(const std::string& path, HWND window) : origin_(windowRect(window)) {
    surface_.reset(cairo_image_surface_create_from_png(path.c_str()));
    // Cairo reports a failed read through the surface's status, not through a null pointer. The
    // surface already belongs to surface_, so it is released when the constructor throws.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + path);
  }
  // The point must lie inside the pictured window. With the window's left edge at 300, screen x
  // 310 becomes column 10, which starts 40 bytes into its row.
  Rgb at(int screenX, int screenY) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    // Rows are stepped by the stride, which may be larger than 4 bytes times the width.
    const int stride = cairo_image_surface_get_stride(surface_.get());
    const int x = screenX - origin_.left;
    const int y = screenY - origin_.top;
    // Cairo keeps such a pixel as one 32-bit word in the machine's byte order, with red in bits 16
    // to 23, green in 8 to 15 and blue in 0 to 7. Reading the whole word makes the shifts right on
    // either byte order; the top byte is ignored.
    const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
    return Rgb{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
               static_cast<int>(pixel & 0xFF)};
  }
  // How many pixels of a control's rectangle the test holds.
  int count(HWND control, const std::function<bool(Rgb)>& test) const {
    const RECT r = windowRect(control);
    int n = 0;
    // The right and bottom edges of a RECT lie just outside it, so a control of 20 by 10 pixels
    // has 200 points tested.
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) n += test(at(x, y)) ? 1 : 0;
    }
    return n;
  }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }

 private:
  // Lets unique_ptr give the surface back through Cairo instead of calling delete.
  struct Deleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  RECT origin_;
  std::unique_ptr<cairo_surface_t, Deleter> surface_;
};

// The background is a flat fill, so the match is exact, without the leeway the tests below give to
// smoothed edges and shades.
bool isPanelColour(Rgb p) {
  return p.r == GetRValue(panelColour) && p.g == GetGValue(panelColour) && p.b == GetBValue(panelColour);
}
// The blue limits keep this apart from isDarkBlue: a blue of 60 can be blackish, 100 can be dark
// blue, and 70 to 90 is neither.
bool isBlackish(Rgb p) { return p.r < 70 && p.g < 70 && p.b < 70; }
bool isRed(Rgb p) { return p.r > 170 && p.g < 90 && p.b < 90; }
bool isGreen(Rgb p) { return p.g > 130 && p.r < 100 && p.b < 100; }
bool isDarkBlue(Rgb p) { return p.b > 90 && p.r < 60 && p.g < 80; }
// Red and yellow cannot overlap, since red needs green below 90 and yellow needs it above 170.
bool isYellow(Rgb p) { return p.r > 200 && p.g > 170 && p.b < 100; }

std::string picturePath(const std::string& name) {
  // Creates missing parent folders too, and does nothing when the folder is already there.
  std::filesystem::create_directories(DIALOG_PICTURES_DIR);
  return std::string(DIALOG_PICTURES_DIR) + "/" + name;
}

// The label of a dialog that shows this text.
HWND labelWithText(HWND dialog, const std::u16string& wanted) {
  // Looks at direct children only and needs the whole text to match. Without a match the test is
  // marked as failed but runs on, and the caller gets a null handle.
  for (HWND child : platform::ui::findWindow(dialog)->children) {
    if (platform::ui::findWindow(child)->text == wanted) return child;
  }
  ADD_FAILURE() << "no label shows the text";
  return nullptr;
}

using Snapshot = DialogTest;

// Two pictures are needed because recording disables the record button: the red dot can be seen
// only in the idle one, and its absence only in the later one.
TEST_F(Snapshot, TheRecordDialogBeforeAndWhileRecording) {
  const std::string idle = picturePath("record-dialog-idle.png");
  const std::string png = picturePath("record-dialog.png");
  CRecordWnd dialog;
  Script script({{"~snapshot " + idle},
                 look([&] {
                   HWND h = dialog.m_hWnd;
                   // Built inside the step, while the dialog's window still exists to give its
                   // rectangle.
                   const Picture picture(idle, h);
                   EXPECT_GT(picture.count(GetDlgItem(h, IDC_RECORD_BUTTON), isRed), 10) << "the red dot";
                   EXPECT_GT(picture.count(GetDlgItem(h, IDC_STOP_BUTTON), isDarkBlue), 10) << "the blue square";
                 }),
                 {"~type 1005 张三"},
                 {"~type 1007 三层楼梯间"},
                 {"~click 1003"},
                 {"~wait 2"},
                 {"~snapshot " + png},
                 look([&] {
                   HWND h = dialog.m_hWnd;
                   const Picture picture(png, h);
                   // Behind the labels and the dialog itself.
                   EXPECT_GT(picture.count(GetDlgItem(h, IDC_WEB_LABEL), isPanelColour), 0);
                   EXPECT_GT(picture.count(GetDlgItem(h, IDC_WEB_LABEL), isBlackish), 20) << "black web address";
                   EXPECT_GT(picture.count(GetDlgItem(h, IDC_SECONDS_LABEL), isBlackish), 5) << "the count shows";
                   for (const char16_t* caption : {u"姓名：", u"备注："}) {
                     HWND label = labelWithText(h, caption);
                     EXPECT_GT(picture.count(label, isBlackish), 20) << "black Chinese label";
                     EXPECT_GT(picture.count(label, isPanelColour), 20) << "on the panel colour";
                   }
                   const RECT label = windowRect(GetDlgItem(h, IDC_SECONDS_LABEL));
                   // Three pixels up and left of the label lies the dialog itself, so this tests
                   // its own background and not the label's.
                   EXPECT_TRUE(isPanelColour(picture.at(label.left - 3, label.top - 3)));
                   EXPECT_EQ(picture.count(GetDlgItem(h, IDC_RECORD_BUTTON), isRed), 0) << "record is disabled";
                   EXPECT_GT(picture.count(GetDlgItem(h, IDC_STOP_BUTTON), isDarkBlue), 10) << "the blue square";
                   EXPECT_GT(picture.count(GetDlgItem(h, IDC_SPEAKER_PICTURE), isYellow), 200) << "the loudspeaker";
                 }),
                 {"~click 1004"},
                 {"~close"}});
  dialog.DoModal();
  EXPECT_EQ(script.err.str(), "");
}

// Play is disabled during playback and enabled by the pause, so its green triangle must be missing
// from the first picture and present in the second.
TEST_F(Snapshot, ThePlayerPanelWhilePlayingAndPaused) {
  const std::string png = picturePath("player-panel.png");
  CPlay* panel = openPanel(writeSweep("note.wav", 5.0));
  HWND h = panel->m_hWnd;
  // At 1.5 s of a 5.0 s sound the progress reads 1/5, which gives the field some black text to
  // count.
  wait(1.5);
  std::ostringstream err;
  ASSERT_TRUE(platform::writeWindowPicture("", png, err)) << err.str();
  const Picture picture(png, h);
  const RECT play = windowRect(GetDlgItem(h, IDC_PLAY_BUTTON));
  const RECT stop = windowRect(GetDlgItem(h, IDC_PLAYER_STOP_BUTTON));
  // Both points lie 3 pixels outside the buttons, one below the left end of the row and one above
  // the right end.
  EXPECT_TRUE(isPanelColour(picture.at(play.left - 3, play.bottom + 3))) << "the panel's background";
  EXPECT_TRUE(isPanelColour(picture.at(stop.right + 3, play.top - 3)));
  HWND progress = GetDlgItem(h, IDC_TIME_DISPLAY);
  EXPECT_EQ(text(h, IDC_TIME_DISPLAY), "1/5");
  EXPECT_GT(picture.count(progress, isPanelColour), 0) << "the read-only progress field shows the panel colour";
  EXPECT_GT(picture.count(progress, isBlackish), 10) << "black progress text";
  EXPECT_EQ(picture.count(GetDlgItem(h, IDC_PLAY_BUTTON), isGreen), 0) << "play is disabled";
  EXPECT_GT(picture.count(GetDlgItem(h, IDC_PAUSE_BUTTON), isBlackish), 10) << "the two bars";
  EXPECT_GT(picture.count(GetDlgItem(h, IDC_PLAYER_STOP_BUTTON), isDarkBlue), 10) << "the blue square";
  HWND barcode = GetDlgItem(h, IDC_BARCODE_PICTURE);
  EXPECT_GT(picture.count(barcode, isBlackish), 500) << "the barcode";
  // The near-white gaps are counted as well as the bars, so a plain black area would not pass as
  // the barcode.
  EXPECT_GT(picture.count(barcode, [](Rgb p) { return p.r > 230 && p.g > 230 && p.b > 230; }), 500);

  const std::string pausedPng = picturePath("player-panel-paused.png");
  press(h, IDC_PAUSE_BUTTON);
  ASSERT_TRUE(platform::writeWindowPicture("", pausedPng, err)) << err.str();
  // A Picture holds the pixels it read at construction, so the paused state needs a new file and a
  // new object.
  const Picture paused(pausedPng, h);
  EXPECT_GT(paused.count(GetDlgItem(h, IDC_PLAY_BUTTON), isGreen), 10) << "the green triangle";
}

}  // namespace
}  // namespace dialogtest
