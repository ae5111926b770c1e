// The modal record dialog: a voice note is recorded through the recorder device into a fresh
// temporary WAV file, with a name and a remark. The caller runs DoModal and then reads
// nameText, remarkText, wavePath and seconds.
#pragma once

#include "gui/framework.h"
#include "ui/res/resource.h"

class CRecordWnd : public CDialog {
  DECLARE_DYNAMIC(CRecordWnd)
 public:
  enum { IDD = IDD_RECORD };

  explicit CRecordWnd(CWnd* parent = nullptr);
  ~CRecordWnd() override;

  BOOL Create(UINT templateId, CWnd* parent = nullptr) override;

  // The name: the stored author name from initialisation on, the trimmed name field once the
  // dialog has been closed through its close box.
  CString nameText;
  // The trimmed remark field, once the dialog has been closed through its close box.
  CString remarkText;
  // The WAV file of the last recording that was stopped; empty while none was.
  CString wavePath;
  // The recorded length in whole seconds, as last counted while recording.
  int seconds = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
  void onRecord();
  void onStop();
  void OnTimer(UINT_PTR id);
  void OnClose();
  void OnPaint();
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  CButton recordButton;
  CButton stopButton;
  CBrush backgroundBrush;
  CEdit nameEdit;
  CEdit remarkEdit;
  CStatic secondsLabel;
  CStatic webLabel;
  CStatic pictureControl;
  int isRecording = 0;  // set between a successful start and a successful stop
};
