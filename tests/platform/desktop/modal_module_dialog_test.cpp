// The plug-in's record dialog run as the plug-in runs it, modal through DoModal from its template
// beside the host's main window: its window paints the model's picture and takes typed text.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <thread>

#include "desktop_session.h"
#include "gui/framework.h"
#include "text/utf.h"
#include "ui/desktop/desktop.h"
#include "ui/script_driver.h"
#include "ui_test_support.h"

namespace {

using desktoptest::Picture;
using desktoptest::Place;
using desktoptest::ScreenUser;

constexpr UINT kRecordDialog = 101;
constexpr int kNameField = 1005;

struct WidgetDeleter {
  void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
};

// As the plug-in's dialog does: every paint puts the window back at its remembered place, here
// the screen's top left corner.
class PlacedDialog : public CDialog {
 public:
  PlacedDialog() : CDialog(kRecordDialog) {}

  void OnPaint() {
    CPaintDC dc(this);
    CRect window;
    GetWindowRect(&window);
    MoveWindow(0, 0, window.Width(), window.Height(), TRUE);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PlacedDialog, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

// What the person saw, for the test's thread to judge once the dialog has ended.
struct Seen {
  bool window = false;
  bool picture = false;
  bool typedPicture = false;
};

// Looks at the dialog's place until it shows the picture; false when it never does.
bool looksLike(ScreenUser& user, const Place& place, const Picture& expected) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    if (desktoptest::pixelsThatDiffer(user.grab(place), expected) == 0) return true;
    std::this_thread::yield();
  }
  return false;
}

TEST(ModalModuleDialog, TheRecordDialogPaintsAndTakesANameTypedThroughTheInputMethod) {
  uitest::LoadedModule module(UI_PLUGIN_RESOURCES);
  const std::string& display = desktoptest::desktopDisplay();
  std::unique_ptr<GtkWidget, WidgetDeleter> main(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(GTK_WINDOW(main.get()), "hostcad main window");
  gtk_window_set_default_size(GTK_WINDOW(main.get()), 500, 400);
  gtk_widget_show_all(main.get());
  platform::desktop::setMainWindow(GTK_WINDOW(main.get()));

  // The pictures the screen must show: the dialog as it opens, and with the name typed.
  // Both characters are in the basic plane: each is one UTF-16 unit and one typed code.
  const std::u16string name = u"张三";
  std::string caption, opened = uitest::temporaryPath("modal-record-opened.png"),
                       typed = uitest::temporaryPath("modal-record-typed.png");
  RECT field{};
  {
    PlacedDialog sample;
    ASSERT_TRUE(sample.Create(kRecordDialog));
    platform::runPendingWindowMessages();
    caption = platform::toUtf8(uitest::windowOf(sample.m_hWnd).text);
    std::ostringstream err;
    ASSERT_TRUE(platform::writeWindowPicture(caption, opened, err)) << err.str();
    const RECT& dialog = uitest::windowOf(sample.m_hWnd).rect;
    const RECT& edit = uitest::windowOf(sample.GetDlgItem(kNameField)->m_hWnd).rect;
    field = RECT{edit.left - dialog.left, edit.top - dialog.top, edit.right - dialog.left, edit.bottom - dialog.top};
    // The person clicks into the field before typing, so it has the focus in the picture too.
    sample.GetDlgItem(kNameField)->SetFocus();
    SetDlgItemTextW(sample.m_hWnd, kNameField, reinterpret_cast<LPCWSTR>(name.c_str()));
    ASSERT_TRUE(platform::writeWindowPicture(caption, typed, err)) << err.str();
    sample.DestroyWindow();
  }
  Picture openedPicture = desktoptest::readPng(opened), typedPicture = desktoptest::readPng(typed);

  Seen seen;
  std::thread person([&] {
    ScreenUser user(display);
    unsigned long window = user.waitForWindow(caption);
    if (window == 0) return;
    seen.window = true;
    Place place = user.placeOf(window);
    seen.picture = looksLike(user, place, openedPicture);
    user.clickAt(place.x + (field.left + field.right) / 2, place.y + (field.top + field.bottom) / 2);
    for (char16_t c : name) user.typeByCode(c);
    seen.typedPicture = looksLike(user, place, typedPicture);
    user.key("Escape");
  });
  PlacedDialog dialog;
  INT_PTR result = dialog.DoModal();
  person.join();
  platform::desktop::setMainWindow(nullptr);
  EXPECT_EQ(result, IDCANCEL);
  ASSERT_TRUE(seen.window) << "the dialog's window came onto the screen";
  EXPECT_TRUE(seen.picture) << "the screen shows the dialog's picture";
  EXPECT_TRUE(seen.typedPicture) << "the typed name shows in its field";
}

}  // namespace
