// CDialog: modal and modeless dialogs from templates, OK and Cancel, data exchange.
#include "gui/dialog.h"

#include <iostream>

#include "gui/win_app.h"
#include "os/trace.h"
#include "ui/module_instance.h"
#include "ui/resources/module_resources.h"
#include "ui/script/modal_loop.h"
#include "ui/window/dialog_builder.h"
#include "ui/window/window.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd){
    WM_INITDIALOG, 0, 0, 0,
    [](CCmdTarget* target, UINT, WPARAM, LPARAM) -> LRESULT { return static_cast<CDialog*>(target)->OnInitDialog(); }},
    {WM_COMMAND, BN_CLICKED, IDOK, IDOK,
     [](CCmdTarget* target, UINT, WPARAM, LPARAM) -> LRESULT {
       static_cast<CDialog*>(target)->OnOK();
       return 0;
     }},
    {WM_COMMAND, BN_CLICKED, IDCANCEL, IDCANCEL,
     [](CCmdTarget* target, UINT, WPARAM, LPARAM) -> LRESULT {
       static_cast<CDialog*>(target)->OnCancel();
       return 0;
     }},
    END_MESSAGE_MAP()

        void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd != nullptr || dx == nullptr || dx->m_pDlgWnd == nullptr) return;
  if (!control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd)) {
    std::cerr << "hostcad: the dialog has no control " << id << " to bind\n";
  }
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent) { m_nIDHelp = templateId; }

CDialog::~CDialog() = default;

// Loads the template, builds the window, subclasses it and only then initialises it, so that
// messages sent during initialisation already pass through this object's message map. Returns
// null, leaving visible unchanged, when the template cannot be loaded.
HWND CDialog::createFromTemplate(UINT templateId, CWnd* parent, bool modal, bool& visible) {
  HINSTANCE module = m_hTemplateInstance;
  // A module set beforehand wins; the search by template id runs only when there is none.
  if (module == nullptr) module = AfxFindResourceHandle(MAKEINTRESOURCEW(templateId), RT_DIALOG);
  std::string error;
  auto dialog = platform::ui::loadDialogTemplate(module, static_cast<int>(templateId), error);
  if (!dialog) {
    std::string where = platform::moduleInstancePath(module);
    std::cerr << "hostcad: dialog " << templateId << (where.empty() ? "" : " of " + where) << ": " << error << "\n";
    return nullptr;
  }
  CWnd* owner = parent != nullptr ? parent : AfxGetMainWnd();
  HWND handle = platform::ui::buildDialog(*dialog, owner == nullptr ? nullptr : owner->m_hWnd, module,
                                          static_cast<int>(templateId));
  platform::ui::findWindow(handle)->modal = modal;
  visible = (dialog->style & WS_VISIBLE) != 0;
  SubclassWindow(handle);
  platform::ui::initDialog(handle, 0);
  return handle;
}

INT_PTR CDialog::DoModal() {
  platform::trace::Scope trace(platform::trace::Channel::ui, "CDialog::DoModal", m_nIDHelp);
  bool visible = false;
  modeless_ = false;
  HWND handle = createFromTemplate(m_nIDHelp, m_pParentWnd, true, visible);
  if (handle == nullptr) return trace.done(INT_PTR{-1}, platform::trace::number<INT_PTR>);
  INT_PTR result = platform::ui::runModalLoop(handle);
  if (IsWindow(handle)) ::DestroyWindow(handle);
  return trace.done(result, platform::trace::number<INT_PTR>);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  platform::trace::Scope trace(platform::trace::Channel::ui, "CDialog::Create", templateId, parent);
  if (m_hWnd != nullptr) return trace.done(FALSE, platform::trace::number<BOOL>);
  m_nIDHelp = templateId;
  if (parent != nullptr) m_pParentWnd = parent;
  modeless_ = true;
  bool visible = false;
  HWND handle = createFromTemplate(templateId, m_pParentWnd, false, visible);
  if (handle == nullptr) return trace.done(FALSE, platform::trace::number<BOOL>);
  if (visible && IsWindow(handle)) ::ShowWindow(handle, SW_SHOWNORMAL);
  return trace.done(TRUE, platform::trace::number<BOOL>);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::EndDialog(int result) {
  platform::trace::Scope trace(platform::trace::Channel::ui, "CDialog::EndDialog", m_hWnd, result);
  ::EndDialog(m_hWnd, result);
  trace.done();
}

// The flag gives the direction: OnInitDialog passes FALSE to fill the controls, OnOK passes TRUE
// to read them back.
BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}
