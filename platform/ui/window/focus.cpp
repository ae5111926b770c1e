#include "ui/window/focus.h"

#include "gui/win_user.h"

namespace platform::ui {
namespace {

// This handle can outlive its window, so readers look it up before they rely on it.
HWND& active() {
  static HWND handle = nullptr;
  return handle;
}

// The control's own state counts: a dialog gives the focus before it is shown.
bool canTakeFocus(const Window& w) {
  return (w.style & WS_TABSTOP) != 0 && (w.style & WS_VISIBLE) != 0 && isEnabled(w);
}

// Other button types share WindowKind::Button, so the type bits must be checked as well.
bool isPushButton(const Window& w) {
  DWORD type = w.style & BS_TYPEMASK;
  return w.kind == WindowKind::Button && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

}  // namespace

void setFocusIn(Window& top, HWND control) {
  HWND previous = top.focus;
  if (previous == control) return;
  // The new focus is recorded before any message goes out, so a handler that asks for the focus
  // already gets the new control.
  top.focus = control;
  if (Window* old = findWindow(previous)) {
    invalidate(*old, false);
    SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(control), 0);
  }
  // Looked up only after WM_KILLFOCUS, whose handler may have destroyed the new control.
  if (Window* now = findWindow(control)) {
    invalidate(*now, false);
    SendMessageW(control, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
}

HWND focusedWindow() {
  Window* top = findWindow(active());
  return top == nullptr ? nullptr : top->focus;
}

void setActiveWindow(HWND topLevel) { active() = topLevel; }
HWND activeWindow() { return findWindow(active()) != nullptr ? active() : nullptr; }

HWND nextTabStop(Window& dialog, bool backwards) {
  const auto& children = dialog.children;
  int count = static_cast<int>(children.size());
  if (count == 0) return nullptr;
  // With no focused child, -1 makes a forward search begin at index 0.
  int start = -1;
  for (int i = 0; i < count; ++i) {
    if (children[i] == dialog.focus) start = i;
  }
  for (int step = 1; step <= count; ++step) {
    // Going backwards with three children and no focus, the first index is (3 - 1 + 6) % 3 = 2,
    // the last child. Adding 2 * count keeps the dividend from going negative. When a child has
    // the focus, the last step comes back to it, so it is returned if no other can take the focus.
    int i = backwards ? ((start < 0 ? count : start) - step + 2 * count) % count : (start + step) % count;
    Window* c = findWindow(children[i]);
    if (c != nullptr && canTakeFocus(*c)) return c->handle;
  }
  return nullptr;
}

bool pressDialogKey(HWND handle, DialogKey key) {
  Window* dialog = findWindow(handle);
  if (dialog == nullptr || dialog->kind != WindowKind::Dialog) return false;
  Window* focused = findWindow(dialog->focus);
  switch (key) {
    case DialogKey::Tab:
    case DialogKey::ShiftTab: {
      HWND next = nextTabStop(*dialog, key == DialogKey::ShiftTab);
      if (next != nullptr) setFocusIn(*dialog, next);
      return true;
    }
    case DialogKey::Space:
      if (focused != nullptr && isPushButton(*focused)) SendMessageW(focused->handle, BM_CLICK, 0, 0);
      return true;
    case DialogKey::Enter: {
      // A focused push button is pressed; otherwise the default button's command is given.
      if (focused != nullptr && isPushButton(*focused) && isEnabled(*focused)) {
        SendMessageW(focused->handle, BM_CLICK, 0, 0);
        return true;
      }
      LRESULT def = SendMessageW(handle, DM_GETDEFID, 0, 0);
      int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
      HWND button = GetDlgItem(handle, id);
      if (Window* b = findWindow(button); b != nullptr && !isEnabled(*b)) return true;
      SendMessageW(handle, WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
      return true;
    }
    case DialogKey::Escape:
      SendMessageW(handle, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(handle, IDCANCEL)));
      return true;
  }
  return false;
}

}  // namespace platform::ui
