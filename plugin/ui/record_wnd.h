// The modal record dialog: a voice note is recorded through the recorder device into a fresh
// temporary WAV file, with a name and a remark. The caller runs DoModal and then reads
// nameText, remarkText, wavePath and seconds. The dialog owns its WAV files: a later recording
// deletes the earlier one, and the last goes with the dialog object, so the caller takes the
// sound in before it lets the dialog go. A recording that is lost or cut short is said on the
// command line when it happens.
#pragma once

#include "audio/temp_audio_file.h"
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
  // The WAV file of the last recording that was stopped; empty while none was, or when no file
  // could be made for it.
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
  // Says once per recording when the device stopped or fell silent before the stop button.
  void watchRecording();
  void saveRecording();

  int isRecording = 0;  // set between a successful start and a successful stop
  int countTicks = 0;   // of the count timer in this recording: half seconds that went by
  bool cutShortTold = false;
  TempAudioFile recordingFile;
};
