// Showing, enabling, placing, focusing windows and their texts (win_user.h).
#include "gui/win_user.h"
#include "ui/window/focus.h"
#include "ui/window/window.h"
#include "ui/window/window_backend.h"

using platform::ui::findWindow;
using platform::ui::Window;

namespace {

// Moves a window (and its children with it) to a rectangle in screen pixels.
void placeWindow(Window& window, RECT target, bool repaint) {
  RECT old = window.rect;
  if (old.left == target.left && old.top == target.top && old.right == target.right && old.bottom == target.bottom)
    return;
  LONG dx = target.left - old.left;
  LONG dy = target.top - old.top;
  window.rect = target;
  std::vector<HWND> stack = window.children;
  while (!stack.empty()) {
    Window* child = findWindow(stack.back());
    stack.pop_back();
    if (child == nullptr) continue;
    child->rect.left += dx;
    child->rect.right += dx;
    child->rect.top += dy;
    child->rect.bottom += dy;
    stack.insert(stack.end(), child->children.begin(), child->children.end());
  }
  bool resized =
      (old.right - old.left) != (target.right - target.left) || (old.bottom - old.top) != (target.bottom - target.top);
  if (window.parent == nullptr) {
    if (resized) platform::ui::resizeSurface(window);
    if (auto* backend = platform::ui::windowBackend()) backend->placed(window);
  } else if (Window* parent = findWindow(window.parent)) {
    platform::ui::invalidate(*parent, true);
  }
  if (repaint) platform::ui::invalidate(window, true);
  if (resized) {
    SendMessageW(window.handle, WM_SIZE, 0, MAKELONG(target.right - target.left, target.bottom - target.top));
  }
  if (dx != 0 || dy != 0) SendMessageW(window.handle, WM_MOVE, 0, MAKELONG(target.left, target.top));
}

// The screen point that a child's coordinates (relative to its parent's client area) start at.
POINT parentOrigin(const Window& window) {
  Window* parent = findWindow(window.parent);
  // Without a parent the coordinates are screen coordinates already.
  if (parent == nullptr) return POINT{0, 0};
  // Only a top-level window has a frame, so the client area of a nested parent starts at its own
  // corner.
  if (parent->parent == nullptr) return platform::ui::clientOrigin(*parent);
  return POINT{parent->rect.left, parent->rect.top};
}

// Where the window's own client area starts on the screen, whereas parentOrigin gives the start of
// its parent's.
POINT originOf(const Window& window) {
  if (window.parent == nullptr) return platform::ui::clientOrigin(window);
  return POINT{window.rect.left, window.rect.top};
}

}  // namespace

BOOL ShowWindow(HWND handle, int command) {
  Window* window = findWindow(handle);
  if (window == nullptr) return FALSE;
  bool wasVisible = (window->style & WS_VISIBLE) != 0;
  bool show = command != SW_HIDE;
  if (show == wasVisible) return wasVisible ? TRUE : FALSE;
  if (show) {
    window->style |= WS_VISIBLE;
  } else {
    window->style &= ~static_cast<DWORD>(WS_VISIBLE);
  }
  SendMessageW(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  if (Window* still = findWindow(handle)) {
    if (show) {
      if (still->parent == nullptr) platform::ui::resizeSurface(*still);
      platform::ui::invalidate(*still, true);
    } else if (Window* parent = findWindow(still->parent)) {
      platform::ui::invalidate(*parent, true);
    }
    auto* backend = platform::ui::windowBackend();
    if (backend != nullptr && still->parent == nullptr) {
      if (show) {
        backend->shown(*still);
      } else {
        backend->hidden(*still);
      }
    }
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle) {
  Window* window = findWindow(handle);
  return window != nullptr && platform::ui::isVisible(*window) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
  Window* window = findWindow(handle);
  if (window == nullptr) return FALSE;
  bool wasDisabled = !platform::ui::isEnabled(*window);
  // Compares the current state with the wanted one. Enabling an enabled window compares false with
  // false and returns FALSE without sending WM_ENABLE. The result is the former disabled state,
  // not success.
  if (wasDisabled == (enable == FALSE)) return wasDisabled ? TRUE : FALSE;
  if (enable) {
    window->style &= ~static_cast<DWORD>(WS_DISABLED);
  } else {
    window->style |= WS_DISABLED;
    // A control that loses its input also loses the keyboard focus.
    Window* top = platform::ui::topLevelOf(handle);
    if (top != nullptr && top->focus == handle) platform::ui::setFocusIn(*top, nullptr);
  }
  SendMessageW(handle, WM_ENABLE, enable, 0);
  if (Window* still = findWindow(handle)) platform::ui::invalidate(*still, true);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle) {
  Window* window = findWindow(handle);
  return window != nullptr && platform::ui::isEnabled(*window) ? TRUE : FALSE;
}

HWND GetParent(HWND handle) {
  Window* window = findWindow(handle);
  if (window == nullptr) return nullptr;
  // A top-level window has no parent, so its owner is reported instead, which may also be null.
  return window->parent != nullptr ? window->parent : window->owner;
}

// Searches direct children only. If several share an id, the one created first is returned.
HWND GetDlgItem(HWND dialog, int id) {
  Window* window = findWindow(dialog);
  if (window == nullptr) return nullptr;
  for (HWND child : window->children) {
    Window* c = findWindow(child);
    if (c != nullptr && c->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND handle) {
  Window* window = findWindow(handle);
  return window == nullptr || window->parent == nullptr ? 0 : window->id;
}

HWND SetFocus(HWND handle) {
  Window* window = findWindow(handle);
  if (window == nullptr) return nullptr;
  Window* top = platform::ui::topLevelOf(handle);
  // Read before setFocusIn changes it. A disabled window gives null and leaves the focus where it
  // was. Focusing the top-level window itself means that none of its controls has the focus.
  HWND previous = top->focus;
  if (!platform::ui::isEnabled(*window)) return nullptr;
  platform::ui::setFocusIn(*top, window->parent == nullptr ? nullptr : handle);
  return previous;
}

HWND GetFocus() { return platform::ui::focusedWindow(); }

BOOL GetWindowRect(HWND handle, LPRECT rect) {
  Window* window = findWindow(handle);
  if (window == nullptr || rect == nullptr) return FALSE;
  *rect = window->rect;
  return TRUE;
}

BOOL GetClientRect(HWND handle, LPRECT rect) {
  Window* window = findWindow(handle);
  if (window == nullptr || rect == nullptr) return FALSE;
  *rect = window->parent == nullptr
              ? platform::ui::clientRect(*window)
              : RECT{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
  return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
  Window* window = findWindow(handle);
  if (window == nullptr) return FALSE;
  // Turns the caller's coordinates into screen pixels. In a dialog at 100,100 with a 3 pixel
  // border and a 22 pixel caption the origin is 103,125, so a control moved to 10,20 lands at
  // 113,145.
  POINT origin = parentOrigin(*window);
  placeWindow(*window, RECT{origin.x + x, origin.y + y, origin.x + x + width, origin.y + y + height}, repaint != FALSE);
  return TRUE;
}

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int cx, int cy, UINT flags) {
  Window* window = findWindow(handle);
  if (window == nullptr) return FALSE;
  POINT origin = parentOrigin(*window);
  // Starts from the present rectangle, so each flag keeps its part. The move carries the old width
  // and height along, and the size is then measured from the new corner; in the other order the
  // move would need the new size.
  RECT target = window->rect;
  if ((flags & SWP_NOMOVE) == 0) {
    LONG w = target.right - target.left, h = target.bottom - target.top;
    target.left = origin.x + x;
    target.top = origin.y + y;
    target.right = target.left + w;
    target.bottom = target.top + h;
  }
  if ((flags & SWP_NOSIZE) == 0) {
    target.right = target.left + cx;
    target.bottom = target.top + cy;
  }
  placeWindow(*window, target, (flags & SWP_NOREDRAW) == 0);
  // Comes after the placement, so a WM_SHOWWINDOW handler sees the new rectangle.
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(handle, SW_SHOWNA);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(handle, SW_HIDE);
  return TRUE;
}

BOOL ScreenToClient(HWND handle, LPPOINT point) {
  Window* window = findWindow(handle);
  if (window == nullptr || point == nullptr) return FALSE;
  POINT origin = originOf(*window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point) {
  Window* window = findWindow(handle);
  if (window == nullptr || point == nullptr) return FALSE;
  POINT origin = originOf(*window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL SetWindowTextW(HWND handle, LPCWSTR text) {
  if (findWindow(handle) == nullptr) return FALSE;
  // Goes through the window's procedure instead of writing the field, which is how an edit gets to
  // notify its parent of the change.
  return SendMessageW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextW(HWND handle, LPWSTR buffer, int maxCount) {
  if (maxCount <= 0) return 0;
  return static_cast<int>(
      SendMessageW(handle, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND handle) { return static_cast<int>(SendMessageW(handle, WM_GETTEXTLENGTH, 0, 0)); }

// For a missing control GetDlgItem gives null, which names no window, so the result is FALSE.
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) { return SetWindowTextW(GetDlgItem(dialog, id), text); }
