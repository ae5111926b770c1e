// CWnd's member forms of the window functions.
#include <vector>

#include "gui/wnd.h"
#include "os/trace.h"

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

// The result may be a temporary object owned by FromHandle's table, so use it at once and do not
// store it. It is null when there is no such control.
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowTextW(m_hWnd, text); }

int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const { return ::GetWindowTextW(m_hWnd, buffer, maxCount); }

// The buffer has one unit more than the text for the terminating zero: "OK" has length 2 and needs
// 3. The string is built from the count actually copied, so an empty title gives an empty string
// and the terminator is left out.
void CWnd::GetWindowText(CString& text) const {
  int length = ::GetWindowTextLengthW(m_hWnd);
  std::vector<WCHAR> buffer(static_cast<std::size_t>(length) + 1, 0);
  int copied = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
  text = CString(buffer.data(), copied);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int command) {
  platform::trace::Scope trace(platform::trace::Channel::ui, "CWnd::ShowWindow", m_hWnd, command);
  return trace.done(::ShowWindow(m_hWnd, command), platform::trace::number<BOOL>);
}
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  platform::trace::Scope trace(platform::trace::Channel::ui, "CWnd::MoveWindow", m_hWnd, x, y, width, height);
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  trace.done();
}

// Turns edges into sizes: left 20 and right 120 give a width of 100. The rectangle must not be
// null.
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  platform::trace::Scope trace(platform::trace::Channel::ui, "CWnd::SetWindowPos", m_hWnd, x, y, cx, cy, flags);
  return trace.done(::SetWindowPos(m_hWnd, insertAfter == nullptr ? nullptr : insertAfter->m_hWnd, x, y, cx, cy, flags),
                    platform::trace::number<BOOL>);
}

void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }

// Converts the two corners separately and writes the result back only when both are done. With the
// client area's origin at (100, 50), the rectangle (110, 60, 210, 90) becomes (10, 10, 110, 40),
// its size unchanged.
void CWnd::ScreenToClient(LPRECT rect) const {
  POINT topLeft{rect->left, rect->top};
  POINT bottomRight{rect->right, rect->bottom};
  ::ScreenToClient(m_hWnd, &topLeft);
  ::ScreenToClient(m_hWnd, &bottomRight);
  *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }

// The reverse of ScreenToClient: with the same origin, (10, 10, 110, 40) becomes (110, 60, 210,
// 90).
void CWnd::ClientToScreen(LPRECT rect) const {
  POINT topLeft{rect->left, rect->top};
  POINT bottomRight{rect->right, rect->bottom};
  ::ClientToScreen(m_hWnd, &topLeft);
  ::ClientToScreen(m_hWnd, &bottomRight);
  *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC procedure) {
  platform::trace::Scope trace(platform::trace::Channel::ui, "CWnd::SetTimer", m_hWnd, id, elapseMs);
  return trace.done(::SetTimer(m_hWnd, id, elapseMs, procedure), platform::trace::number<UINT_PTR>);
}

BOOL CWnd::KillTimer(UINT_PTR id) {
  platform::trace::Scope trace(platform::trace::Channel::ui, "CWnd::KillTimer", m_hWnd, id);
  return trace.done(::KillTimer(m_hWnd, id), platform::trace::number<BOOL>);
}

// A null rectangle stands for the whole client area.
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

// Returns the object for the window that had the focus before, not for this one, and null if there
// was none.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

// Nothing is stored or sent, so the reply is the icon just passed in and not an earlier one.
HICON CWnd::SetIcon(HICON icon, BOOL) {
  // The window system draws no title-bar icon; the caption keeps its text only.
  return icon;
}
