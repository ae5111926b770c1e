// The host's dialog bases.
#include "gui/host_dialogs.h"

IMPLEMENT_DYNAMIC(CAdUiBaseDialog, CDialog)
IMPLEMENT_DYNAMIC(CAdUiDialog, CAdUiBaseDialog)
IMPLEMENT_DYNAMIC(CAcUiDialog, CAdUiDialog)

BEGIN_MESSAGE_MAP(CAdUiBaseDialog, CDialog)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CAdUiDialog, CAdUiBaseDialog)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CAcUiDialog, CAdUiDialog)
END_MESSAGE_MAP()

CAdUiBaseDialog::CAdUiBaseDialog(UINT templateId, CWnd* parent, HINSTANCE dialogResource)
    : CDialog(templateId, parent) {
  // createFromTemplate reads this first; a null value leaves it to search the modules by template
  // id.
  m_hTemplateInstance = dialogResource;
}

CAdUiBaseDialog::~CAdUiBaseDialog() = default;

BOOL CAdUiBaseDialog::OnInitDialog() { return CDialog::OnInitDialog(); }

// Hiding a modeless dialog would leave it open for good; OK and Cancel close it instead.
void CAdUiBaseDialog::OnOK() {
  if (!isModeless()) {
    CDialog::OnOK();
    return;
  }
  // DestroyWindow comes last because the window's end leads to PostNcDestroy, where an object may
  // free itself; no member may be used after it.
  if (UpdateData(TRUE)) DestroyWindow();
}

// Neither path runs the data exchange, so what the user typed is not read back into the object. A
// modal dialog ends its loop with IDCANCEL, a modeless one just destroys its window.
void CAdUiBaseDialog::OnCancel() {
  if (!isModeless()) {
    CDialog::OnCancel();
    return;
  }
  DestroyWindow();
}

void CAdUiBaseDialog::PostNcDestroy() { CDialog::PostNcDestroy(); }

CAdUiDialog::CAdUiDialog(UINT templateId, CWnd* parent, HINSTANCE dialogResource)
    : CAdUiBaseDialog(templateId, parent, dialogResource) {}

CAdUiDialog::~CAdUiDialog() = default;

CAcUiDialog::CAcUiDialog(UINT templateId, CWnd* parent, HINSTANCE dialogResource)
    : CAdUiDialog(templateId, parent, dialogResource) {}

CAcUiDialog::~CAcUiDialog() = default;

BOOL CAcUiDialog::OnInitDialog() { return CAdUiDialog::OnInitDialog(); }
