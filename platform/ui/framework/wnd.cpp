// CWnd: attaching objects to windows and routing a window's messages through message maps.
#include "gui/wnd.h"

#include <map>
#include <memory>

#include "ui/window/window.h"

using platform::ui::findWindow;
using platform::ui::Window;

namespace {

// The message being handled now, for Default().
MSG& currentMessage() {
  // One record serves the whole process; the window procedure saves and restores it around each
  // message.
  static MSG msg;
  return msg;
}

// Objects made for windows that have none of their own; freed once their window is gone.
std::map<HWND, std::unique_ptr<CWnd>>& temporaries() {
  static std::map<HWND, std::unique_ptr<CWnd>> table;
  return table;
}

void forgetDeadTemporaries() {
  std::erase_if(temporaries(), [](const auto& entry) { return findWindow(entry.first) == nullptr; });
}

}  // namespace

// Stands in for the procedure of a subclassed window. Apart from WM_NCDESTROY, the object is not
// touched once WindowProc returns, because a handler may have destroyed the window and freed the
// object in a nested call.
LRESULT hostcadFrameworkWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = findWindow(handle);
  CWnd* wnd = window == nullptr ? nullptr : window->wrapper;
  if (wnd == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
  // Handlers can cause further messages before they return. Restoring the outer message afterwards
  // lets a handler that calls Default() late still pass on its own message.
  MSG saved = currentMessage();
  currentMessage() = MSG{handle, message, wParam, lParam, 0, POINT{}};
  LRESULT result = wnd->WindowProc(message, wParam, lParam);
  currentMessage() = saved;
  if (message == WM_NCDESTROY) {
    // The window is gone: the object lets go of it, then may free itself.
    if (Window* still = findWindow(handle); still != nullptr && still->wrapper == wnd) {
      still->wrapper = nullptr;
      still->proc = wnd->superProc_;
    }
    // Cleared before PostNcDestroy so that, if the object deletes itself there, its destructor
    // sees no window and returns at once.
    wnd->m_hWnd = nullptr;
    wnd->superProc_ = nullptr;
    wnd->PostNcDestroy();
  }
  return result;
}

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// The handle is copied first because both ways of letting go clear m_hWnd. Restoring the old
// procedure before the dialog is destroyed keeps its last messages from reaching a half-destroyed
// object.
CWnd::~CWnd() {
  if (m_hWnd == nullptr) return;
  HWND handle = m_hWnd;
  if (superProc_ != nullptr) {
    UnsubclassWindow();
  } else {
    Detach();
  }
  // An object freed while its window is open takes the window with it.
  if (Window* window = findWindow(handle); window != nullptr && window->kind == platform::ui::WindowKind::Dialog) {
    ::DestroyWindow(handle);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND handle) {
  Window* window = findWindow(handle);
  return window == nullptr ? nullptr : window->wrapper;
}

// Prefers the object attached to the window and otherwise makes a temporary one, which is reused
// for the same handle. The table owns temporaries, so callers must not delete them, or keep them
// past the life of the window: a later call purges the dead ones. Null and unknown handles give
// null.
CWnd* CWnd::FromHandle(HWND handle) {
  if (handle == nullptr) return nullptr;
  if (CWnd* permanent = FromHandlePermanent(handle)) return permanent;
  forgetDeadTemporaries();
  if (findWindow(handle) == nullptr) return nullptr;
  auto& table = temporaries();
  auto it = table.find(handle);
  if (it != table.end()) return it->second.get();
  auto temporary = std::make_unique<CWnd>();
  // Set directly and not through Attach, so the window does not point back: its messages are not
  // routed to the temporary, and FromHandlePermanent still finds nothing.
  temporary->m_hWnd = handle;
  CWnd* result = temporary.get();
  table.emplace(handle, std::move(temporary));
  return result;
}

// Keeps window and object paired one to one: fails if the window is unknown, or if either side
// already has a partner.
BOOL CWnd::Attach(HWND handle) {
  Window* window = findWindow(handle);
  if (window == nullptr || m_hWnd != nullptr || window->wrapper != nullptr) return FALSE;
  temporaries().erase(handle);
  window->wrapper = this;
  m_hWnd = handle;
  return TRUE;
}

// Leaves the window procedure alone; a subclassed window has to go through UnsubclassWindow, which
// restores it first.
HWND CWnd::Detach() {
  HWND handle = m_hWnd;
  if (Window* window = findWindow(handle); window != nullptr && window->wrapper == this) window->wrapper = nullptr;
  m_hWnd = nullptr;
  return handle;
}

// Attach comes first, so a refusal leaves the window's procedure as it was. The old procedure is
// kept for DefWindowProc to call.
BOOL CWnd::SubclassWindow(HWND handle) {
  if (!Attach(handle)) return FALSE;
  Window* window = findWindow(handle);
  superProc_ = window->proc;
  window->proc = hostcadFrameworkWindowProc;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return control != nullptr && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow() {
  Window* window = findWindow(m_hWnd);
  // Put back only while ours is still installed, so a procedure that someone else set later is not
  // overwritten.
  if (window != nullptr && window->proc == hostcadFrameworkWindowProc) window->proc = superProc_;
  superProc_ = nullptr;
  return Detach();
}

BOOL CWnd::DestroyWindow() { return m_hWnd == nullptr ? FALSE : ::DestroyWindow(m_hWnd); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 1;
    return TRUE;
  }
  // The whole range of control colour messages is looked up under WM_CTLCOLOR, so one map entry
  // serves them all. The handler still receives the original message number and can tell the kinds
  // apart.
  UINT lookup = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? WM_CTLCOLOR : message;
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), lookup, 0, 0);
  if (entry == nullptr) return FALSE;
  *result = entry->pfn(this, message, wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) { return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), wParam, lParam); }

// A subclassed window falls back to its former procedure, which is how a bound control keeps its
// built-in behaviour.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (superProc_ != nullptr) return ::CallWindowProcW(superProc_, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

void CWnd::PostNcDestroy() {}

// Repeats the message as it first arrived, so changes a handler made to its own arguments have no
// effect. It makes sense only while a message is being handled.
LRESULT CWnd::Default() {
  const MSG& msg = currentMessage();
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// These base handlers pass the message on, so an override that calls its base still gets the
// window's standard behaviour.
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
