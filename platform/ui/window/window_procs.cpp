#include "ui/window/window_procs.h"

#include "ui/gdi/device_context.h"
#include "ui/gdi/gdi_objects.h"
#include "ui/render/painter.h"
#include "ui/window/edit_field.h"
#include "ui/window/message_loop.h"
#include "ui/window/window.h"

namespace platform::ui {
namespace {

UINT colorMessageFor(const Window& control) {
  switch (control.kind) {
    case WindowKind::Button:
      return WM_CTLCOLORBTN;
    // A read-only or disabled edit asks for the colours of a static control.
    case WindowKind::Edit:
      return (control.style & ES_READONLY) != 0 || !isEnabled(control) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    case WindowKind::Static:
      return WM_CTLCOLORSTATIC;
    case WindowKind::Dialog:
      return WM_CTLCOLORDLG;
  }
  return WM_CTLCOLORSTATIC;
}

LRESULT paintSelf(HWND handle) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(handle, &paint);
  Window* window = findWindow(handle);
  if (dc != nullptr && window != nullptr) {
    // The parent receives the context as well, so it can set text and background colours on it
    // before the control is drawn.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(window->parent, colorMessageFor(*window),
                                                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(handle)));
    if (Window* still = findWindow(handle)) paintControl(*still, dc, brush);
  }
  EndPaint(handle, &paint);
  return 0;
}

LRESULT setImage(Window& window, UINT type, LPARAM image) {
  // The former image is returned only if it has the same type and belongs to the caller. One the
  // control owns is about to be deleted, so its handle must not get out.
  HANDLE previous = window.imageType == type && !window.ownsImage ? window.image : nullptr;
  if (window.ownsImage && window.imageType == IMAGE_BITMAP) DeleteObject(reinterpret_cast<HBITMAP>(window.image));
  // The new image belongs to whoever set it, so the control must not free it later.
  window.ownsImage = false;
  window.image = reinterpret_cast<HANDLE>(image);
  window.imageType = type;
  invalidate(window, true);
  return reinterpret_cast<LRESULT>(previous);
}

LRESULT controlCommon(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) return paintSelf(handle);
  return DefWindowProcW(handle, message, wParam, lParam);
}

}  // namespace

void notifyParent(HWND control, WORD code) {
  Window* window = findWindow(control);
  if (window == nullptr || window->parent == nullptr) return;
  // Only the low 16 bits of the id fit, so an id of -1 arrives as 65535.
  SendMessageW(window->parent, WM_COMMAND, MAKELONG(static_cast<WORD>(window->id), code),
               reinterpret_cast<LPARAM>(control));
}

LRESULT buttonProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = findWindow(handle);
  if (window == nullptr) return 0;
  switch (message) {
    case BM_CLICK:
      if (isEnabled(*window) && isVisible(*window)) notifyParent(handle, BN_CLICKED);
      return 0;
    case BM_SETIMAGE:
      return setImage(*window, static_cast<UINT>(wParam), lParam);
    case BM_SETSTATE:
      if (window->pushed != (wParam != 0)) {
        window->pushed = wParam != 0;
        invalidate(*window, true);
      }
      return 0;
    case BM_GETIMAGE:
      return window->imageType == wParam ? reinterpret_cast<LRESULT>(window->image) : 0;
    case BM_SETSTYLE:
      window->style = (window->style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
      if (lParam != 0) invalidate(*window, true);
      return 0;
    default:
      return controlCommon(handle, message, wParam, lParam);
  }
}

LRESULT editProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = findWindow(handle);
  if (window == nullptr) return 0;
  switch (message) {
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcW(handle, message, wParam, lParam);
      // New text as a whole puts the caret after it, as if it had just been typed.
      if (Window* edit = findWindow(handle)) setCaret(*edit, edit->text.size(), false);
      notifyParent(handle, EN_UPDATE);
      notifyParent(handle, EN_CHANGE);
      return result;
    }
    case EM_SETREADONLY:
      window->style = wParam != 0 ? (window->style | ES_READONLY) : (window->style & ~static_cast<DWORD>(ES_READONLY));
      invalidate(*window, true);
      return TRUE;
    case WM_SETFOCUS:
      notifyParent(handle, EN_SETFOCUS);
      return controlCommon(handle, message, wParam, lParam);
    case WM_KILLFOCUS:
      notifyParent(handle, EN_KILLFOCUS);
      return controlCommon(handle, message, wParam, lParam);
    default:
      return controlCommon(handle, message, wParam, lParam);
  }
}

LRESULT staticProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = findWindow(handle);
  if (window == nullptr) return 0;
  switch (message) {
    case STM_SETIMAGE:
      return setImage(*window, static_cast<UINT>(wParam), lParam);
    case STM_GETIMAGE:
      return window->imageType == wParam ? reinterpret_cast<LRESULT>(window->image) : 0;
    case STM_SETICON:
      return setImage(*window, IMAGE_ICON, static_cast<LPARAM>(wParam));
    case STM_GETICON:
      return window->imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(window->image) : 0;
    case WM_NCDESTROY:
      if (window->ownsImage && window->imageType == IMAGE_BITMAP)
        DeleteObject(reinterpret_cast<HBITMAP>(window->image));
      window->ownsImage = false;
      return 0;
    default:
      return controlCommon(handle, message, wParam, lParam);
  }
}

// A dialog's WM_PAINT passes through to DefWindowProcW, whose BeginPaint sends WM_ERASEBKGND back
// here when an erase is pending, and that fills the background.
LRESULT dialogProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProcW(handle, message, wParam, lParam);
}

}  // namespace platform::ui
