// The application object: the host's, unless a program makes one of its own. It loads icons
// through the resource search of all the application's modules.
#pragma once

#include "gui/cmd_target.h"
#include "gui/win_user.h"

class CWnd;

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  CWinApp();
  ~CWinApp() override;

  // The icon with that id from the first module along the resource search that has it, at
  // the standard icon size; null when no module has it.
  HICON LoadIcon(UINT id) const;
  HICON LoadIcon(LPCTSTR name) const;

  CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The module along the resource search (the current resource handle first, then every linked
// extension module) that holds the resource; the current resource handle when none does.
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);
