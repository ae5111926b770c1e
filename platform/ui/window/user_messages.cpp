// Messages, default handling, window data, timers and destruction (win_user.h).
#include <algorithm>

#include "gui/win_gdi.h"
#include "gui/win_user.h"
#include "ui/gdi/gdi_objects.h"
#include "ui/window/message_loop.h"
#include "ui/window/window.h"
#include "ui/window/window_backend.h"

using platform::ui::findWindow;
using platform::ui::Window;
using platform::ui::WindowKind;

namespace {

// Tells a window before its children, so its WM_DESTROY handler can still reach its controls. The
// window is looked up only after the message, because the handler may have removed it.
void sendDestroy(HWND handle) {
  SendMessageW(handle, WM_DESTROY, 0, 0);
  if (Window* window = findWindow(handle)) {
    // A copy, because a handler may add or remove children while this loop runs.
    std::vector<HWND> children = window->children;
    for (HWND child : children) sendDestroy(child);
  }
}

// Works from the leaves up: a child gets its last message and leaves the model while its parent is
// still there. Once removeWindow has run, the handle finds nothing.
void sendNcDestroy(HWND handle) {
  if (Window* window = findWindow(handle)) {
    // The copy is essential here: each recursive call ends in removeWindow, which erases the child
    // from this very list.
    std::vector<HWND> children = window->children;
    for (HWND child : children) sendNcDestroy(child);
  }
  SendMessageW(handle, WM_NCDESTROY, 0, 0);
  platform::ui::killTimersOf(handle);
  platform::ui::removeWindow(handle);
}

// Flags the whole subtree before the first message goes out. A handler that calls DestroyWindow on
// one of these windows then gets FALSE instead of starting a second teardown inside the first.
void markDestroying(Window& window) {
  window.destroying = true;
  for (HWND child : window.children) {
    if (Window* c = findWindow(child)) markDestroying(*c);
  }
}

}  // namespace

// Calls the procedure directly and returns its answer. The procedure may destroy the window, so a
// caller holding a Window pointer has to look it up again before using it.
LRESULT SendMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = findWindow(handle);
  if (window == nullptr || window->proc == nullptr) return 0;
  return window->proc(handle, message, wParam, lParam);
}

BOOL PostMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null handle is accepted as a message for no particular window; any other handle must be
  // known at the time of posting.
  if (handle != nullptr && findWindow(handle) == nullptr) return FALSE;
  platform::ui::postMessage(handle, message, wParam, lParam);
  return TRUE;
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure == nullptr ? 0 : procedure(handle, message, wParam, lParam);
}

LRESULT DefWindowProcW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = findWindow(handle);
  if (window == nullptr) return 0;
  switch (message) {
    case WM_SETTEXT: {
      auto text = reinterpret_cast<LPCWSTR>(lParam);
      window->text = text == nullptr ? std::u16string() : std::u16string(text);
      platform::ui::invalidate(*window, true);
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      std::size_t count = std::min<std::size_t>(window->text.size(), wParam - 1);
      window->text.copy(buffer, count);
      buffer[count] = 0;
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(window->text.size());
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(handle, &paint);
      EndPaint(handle, &paint);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      auto dc = reinterpret_cast<HDC>(wParam);
      bool editLike = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
      int background = editLike ? COLOR_WINDOW : COLOR_BTNFACE;
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(background));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      platform::ui::invalidate(*window, false);
      return 0;
    default:
      return 0;
  }
}

LRESULT DefDlgProcW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = findWindow(handle);
  if (window == nullptr) return 0;
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      // The close box means Cancel to a dialog.
      PostMessageW(handle, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(handle, IDCANCEL)));
      return 0;
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(wParam);
      auto brush =
          reinterpret_cast<HBRUSH>(SendMessageW(handle, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(handle)));
      RECT client;
      GetClientRect(handle, &client);
      if (platform::ui::findBrush(brush) == nullptr) brush = GetSysColorBrush(COLOR_BTNFACE);
      FillRect(dc, &client, brush);
      return TRUE;
    }
    case DM_GETDEFID: {
      for (HWND child : window->children) {
        Window* c = findWindow(child);
        if (c != nullptr && c->kind == WindowKind::Button && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
          return MAKELONG(static_cast<WORD>(c->id), DC_HASDEFID);
        }
      }
      return MAKELONG(IDOK, DC_HASDEFID);
    }
    case WM_COMMAND:
      return 0;
    default:
      return DefWindowProcW(handle, message, wParam, lParam);
  }
}

LONG_PTR GetWindowLongPtrW(HWND handle, int index) {
  Window* window = findWindow(handle);
  if (window == nullptr) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_ID:
      return window->id;
    case GWL_STYLE:
      return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(window->exStyle);
    case GWLP_USERDATA:
      return window->userData;
    default:
      return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND handle, int index, LONG_PTR value) {
  Window* window = findWindow(handle);
  if (window == nullptr) return 0;
  LONG_PTR previous = GetWindowLongPtrW(handle, index);
  switch (index) {
    case GWLP_WNDPROC:
      window->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_ID:
      window->id = static_cast<int>(value);
      break;
    case GWL_STYLE:
      window->style = static_cast<DWORD>(value);
      platform::ui::invalidate(*window, true);
      break;
    case GWL_EXSTYLE:
      window->exStyle = static_cast<DWORD>(value);
      break;
    case GWLP_USERDATA:
      window->userData = value;
      break;
    default:
      return 0;
  }
  return previous;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure) {
  return platform::ui::setTimer(window, id, elapseMs, procedure);
}

BOOL KillTimer(HWND window, UINT_PTR id) { return platform::ui::killTimer(window, id) ? TRUE : FALSE; }

BOOL IsWindow(HWND handle) {
  Window* window = findWindow(handle);
  return window != nullptr ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND handle) {
  Window* window = findWindow(handle);
  if (window == nullptr || window->destroying) return FALSE;
  markDestroying(*window);
  if (Window* top = platform::ui::topLevelOf(handle); top != nullptr && top != window) {
    for (Window* f = findWindow(top->focus); f != nullptr; f = findWindow(f->parent)) {
      if (f == window) {
        top->focus = nullptr;
        break;
      }
    }
  }
  if (window->parent != nullptr) {
    if (Window* parent = findWindow(window->parent)) platform::ui::invalidate(*parent, true);
  }
  window->style &= ~static_cast<DWORD>(WS_VISIBLE);
  bool topLevel = window->parent == nullptr;
  sendDestroy(handle);
  sendNcDestroy(handle);
  if (auto* backend = platform::ui::windowBackend(); backend != nullptr && topLevel) backend->destroyed(handle);
  return TRUE;
}

// Records the outcome but does not destroy the dialog; the window stays in the model until
// DestroyWindow is called. Windows of other kinds are refused.
BOOL EndDialog(HWND handle, INT_PTR result) {
  Window* window = findWindow(handle);
  if (window == nullptr || window->kind != WindowKind::Dialog) return FALSE;
  window->ended = true;
  window->result = result;
  // A modeless dialog is only hidden; its modal loop hides a modal one when it returns.
  if (!window->modal) ShowWindow(handle, SW_HIDE);
  return TRUE;
}
