// The modeless player panel: plays one WAV file through the playback device with play, pause
// and stop, shows position and length in whole seconds, and stops at the end of the sound.
// It is made on the heap, owns its WAV file, and frees itself (deleting the file) once its
// window is gone.
#pragma once

#include "gui/framework.h"
#include "ui/res/resource.h"

class CPlay : public CAcUiDialog {
  DECLARE_DYNAMIC(CPlay)
 public:
  enum { IDD = IDD_PLAYER };

  explicit CPlay(CWnd* parent = nullptr);
  ~CPlay() override;

  // The file to play, set before the window is created; deleted with the panel.
  CString wavePath;

  // Moves the window to the place the last closed panel had.
  void restorePosition();
  // Starts playback from the start, or resumes it when paused.
  void onPlay();
  void onPause();
  void onStop();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void PostNcDestroy() override;
  BOOL OnInitDialog() override;

  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
  void OnTimer(UINT_PTR id);
  void OnClose();
  void OnPaint();
  // Paints a bitmap of the module, stretched to the control's height, over the control.
  void drawPicture(CWnd& control, UINT bitmapId);

  DECLARE_MESSAGE_MAP()

 private:
  CButton playButton;
  CButton pauseButton;
  CButton stopButton;
  CEdit timeDisplay;
  int isPlaying = 0;  // from a successful start until a successful stop, paused or not
  int isPaused = 0;
  CBrush backgroundBrush;
  CStatic pictureControl;
};
