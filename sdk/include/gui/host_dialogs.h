// The host's dialog bases for a module's dialogs. A modeless dialog on these bases is
// destroyed (not only hidden) by OK and Cancel.
#pragma once

#include "gui/dialog.h"

class CAdUiBaseDialog : public CDialog {
  DECLARE_DYNAMIC(CAdUiBaseDialog)
 public:
  explicit CAdUiBaseDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE dialogResource = nullptr);
  ~CAdUiBaseDialog() override;

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()
};

class CAdUiDialog : public CAdUiBaseDialog {
  DECLARE_DYNAMIC(CAdUiDialog)
 public:
  explicit CAdUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE dialogResource = nullptr);
  ~CAdUiDialog() override;

 protected:
  DECLARE_MESSAGE_MAP()
};

class CAcUiDialog : public CAdUiDialog {
  DECLARE_DYNAMIC(CAcUiDialog)
 public:
  explicit CAcUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE dialogResource = nullptr);
  ~CAcUiDialog() override;

// The 2007 SDK declares the initialisation only on CAdUiBaseDialog; later SDKs here too.
#if !defined(HOSTCAD_SDK_FLAVOUR) || HOSTCAD_SDK_FLAVOUR >= 2009
  BOOL OnInitDialog() override;
#endif

 protected:
  DECLARE_MESSAGE_MAP()
};
