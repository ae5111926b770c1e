// Invalidation, painting and window device contexts (win_user.h).
#include "gui/win_user.h"
#include "ui/gdi/device_context.h"
#include "ui/render/painter.h"
#include "ui/window/message_loop.h"
#include "ui/window/window.h"
#include "ui/window/window_backend.h"

using platform::ui::findWindow;
using platform::ui::Window;

// The rectangle is ignored: the whole window is marked, and its children too unless it clips them.
BOOL InvalidateRect(HWND handle, LPCRECT, BOOL erase) {
  Window* window = findWindow(handle);
  if (window == nullptr) return FALSE;
  platform::ui::invalidate(*window, erase != FALSE);
  return TRUE;
}

// Drops a pending erase along with the paint, for this window only; children keep their marks.
BOOL ValidateRect(HWND handle, LPCRECT) {
  Window* window = findWindow(handle);
  if (window == nullptr) return FALSE;
  window->needsPaint = false;
  window->needsErase = false;
  window->validated = true;
  return TRUE;
}

BOOL UpdateWindow(HWND handle) {
  Window* window = findWindow(handle);
  if (window == nullptr) return FALSE;
  if (window->needsPaint && platform::ui::isVisible(*window)) {
    if (window->parent == nullptr) platform::ui::paintFrame(*window);
    platform::ui::sendPaint(handle);
    Window* top = platform::ui::topLevelOf(handle);
    if (auto* backend = platform::ui::windowBackend(); backend != nullptr && top != nullptr) backend->painted(*top);
  }
  return TRUE;
}

HDC BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
  Window* window = findWindow(handle);
  if (window == nullptr || paint == nullptr) return nullptr;
  HDC dc = platform::ui::createWindowDC(handle);
  // Saved before the flags are cleared. Clearing them ahead of WM_ERASEBKGND means an invalidation
  // made by that handler is not lost.
  bool erase = window->needsErase;
  window->needsPaint = false;
  window->needsErase = false;
  window->validated = true;
  paint->hdc = dc;
  paint->fErase = FALSE;
  GetClientRect(handle, &paint->rcPaint);
  // A zero answer means nobody erased the background, so fErase tells the caller to do it.
  if (erase) paint->fErase = SendMessageW(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  platform::ui::deleteDC(paint->hdc);
  return TRUE;
}

// Needs a matching ReleaseDC, which deletes the context.
HDC GetDC(HWND handle) { return platform::ui::createWindowDC(handle); }

int ReleaseDC(HWND, HDC dc) {
  platform::ui::DeviceContext* context = platform::ui::findDC(dc);
  HWND window = context == nullptr ? nullptr : context->window;
  if (!platform::ui::deleteDC(dc)) return 0;
  // What a window draws outside WM_PAINT shows on the screen as soon as it lets go of its DC.
  Window* top = platform::ui::topLevelOf(window);
  if (auto* backend = platform::ui::windowBackend(); backend != nullptr && top != nullptr) backend->painted(*top);
  return 1;
}
