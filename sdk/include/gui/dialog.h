// Dialogs from templates among the modules' resources: modal (DoModal runs until EndDialog)
// or modeless (Create, then the window lives on the host's message loop).
#pragma once

#include "gui/wnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
};

// Binds a member control object to the dialog's control with that id (once).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL OnInitDialog();
  void EndDialog(int result);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* dx);
  bool isModeless() const { return modeless_; }

  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;
  // The module the template comes from; null: the first along the resource search.
  HINSTANCE m_hTemplateInstance = nullptr;

  DECLARE_MESSAGE_MAP()

 private:
  HWND createFromTemplate(UINT templateId, CWnd* parent, bool modal, bool& visible);
  bool modeless_ = false;
};
