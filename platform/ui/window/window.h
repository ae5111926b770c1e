// The window model: every window and control the platform knows, by handle. Handles are never
// reused, so a stale handle finds nothing instead of a stranger's window.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "gui/win_user.h"

class CWnd;

namespace platform::ui {

enum class WindowKind { Dialog, Button, Edit, Static };

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct FontSpec {
  std::string typeface = "MS Shell Dlg";
  int pointSize = 8;
  int weight = 400;
  bool italic = false;
};

struct Window {
  HWND handle = nullptr;
  WindowKind kind = WindowKind::Dialog;
  HWND parent = nullptr;  // the dialog of a control; null for a top-level window
  HWND owner = nullptr;
  std::vector<HWND> children;  // creation order, which is also the tab order
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  std::u16string text;
  RECT rect;  // the whole window, in screen pixels
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  CWnd* wrapper = nullptr;  // the framework object attached to this window, if any
  HANDLE image = nullptr;   // a button's or picture's icon or bitmap, owned by whoever set it
  UINT imageType = 0;
  bool ownsImage = false;  // a picture the control loaded from its template, freed with it
  bool pushed = false;     // a button held down (BM_SETSTATE): it shows sunk in
  bool needsPaint = false;
  bool needsErase = false;
  bool validated = false;  // BeginPaint or ValidateRect ran since the last WM_PAINT was sent
  bool destroying = false;

  // Edit fields: the caret and the selection's other end, in UTF-16 units of the text, and how
  // many pixels the text is scrolled left to keep the caret in view.
  std::size_t caret = 0;
  std::size_t anchor = 0;
  int scroll = 0;

  // Top-level windows
  FontSpec font;
  int baseUnitX = 6;
  int baseUnitY = 13;
  int templateId = 0;
  HWND focus = nullptr;
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  SurfacePtr surface;  // what the window shows, whole window, kept as the screen would
};

Window* findWindow(HWND handle);
// Adds a window to the model and gives it its handle.
Window& addWindow(WindowKind kind, HWND parent);
// Removes a window that has had its last message.
void removeWindow(HWND handle);

std::vector<HWND> topLevelWindows();  // in creation order
Window* topLevelOf(HWND handle);

// Sizes of the frame around a top-level window's client area.
struct FrameInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};
FrameInsets frameInsets(const Window& window);
constexpr int kCaptionHeight = 22;

// The client area's top-left corner in screen pixels.
POINT clientOrigin(const Window& window);
RECT clientRect(const Window& window);  // from 0,0

bool isVisible(const Window& window);  // this window and all its parents are visible
bool isEnabled(const Window& window);

// Marks the window (and, unless it clips its children, its children) to be painted again.
void invalidate(Window& window, bool erase);
// Makes the top-level window's picture the size of its rectangle (its old picture is lost).
void resizeSurface(Window& window);
// How many device pixels the pictures have per window pixel: 1 headless, the monitor's scale on
// the desktop, so that a HiDPI screen shows them sharp. Pictures made from now on use it.
void setSurfaceScale(int scale);
int surfaceScale();

const char* kindName(WindowKind kind);

}  // namespace platform::ui
