// The framework's window: a CWnd is attached to a window handle and receives its messages
// through the message map of its class.
#pragma once

#include "gui/cmd_target.h"
#include "gui/cstring.h"
#include "gui/gdi.h"
#include "gui/win_user.h"

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }  // NOLINT
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The object attached to a window; a temporary one when none is (valid while the window
  // lives).
  static CWnd* FromHandle(HWND window);
  static CWnd* FromHandlePermanent(HWND window);

  BOOL Attach(HWND window);
  HWND Detach();
  // Attaches and routes the window's messages through this object's message map.
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  virtual BOOL DestroyWindow();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;

  void SetWindowText(LPCTSTR text);
  int GetWindowText(LPTSTR buffer, int maxCount) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;

  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;

  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;

  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC procedure = nullptr);
  BOOL KillTimer(UINT_PTR id);

  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();

  CWnd* SetFocus();
  static CWnd* GetFocus();

  HICON SetIcon(HICON icon, BOOL bigIcon);

  // Handles one message: the message map first, the window's own procedure for the rest.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // After the window's last message; the object may free itself here.
  virtual void PostNcDestroy();

  // The message now being handled, given to the window's own procedure.
  LRESULT Default();

 protected:
  void OnTimer(UINT_PTR id);
  void OnPaint();
  void OnClose();
  void OnDestroy();
  void OnShowWindow(BOOL show, UINT status);
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

  DECLARE_MESSAGE_MAP()

 private:
  friend LRESULT hostcadFrameworkWindowProc(HWND, UINT, WPARAM, LPARAM);
  WNDPROC superProc_ = nullptr;
};

// Unpacks a WM_CTLCOLOR... message for ON_WM_CTLCOLOR.
template <typename Target, typename Call>
LRESULT afxDispatchCtlColor(Target* target, UINT message, WPARAM wParam, LPARAM lParam, Call call) {
  CDC dc;
  dc.Attach(reinterpret_cast<HDC>(wParam));
  HBRUSH brush = call(target, &dc, CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), message - WM_CTLCOLORMSGBOX);
  dc.Detach();
  return reinterpret_cast<LRESULT>(brush);
}
