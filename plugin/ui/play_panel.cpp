#include "ui/play_panel.h"

#include "audio/wave_audio.h"
#include "os/temp_files.h"
#include "shell/file_exists.h"
#include "shell/plugin_module.h"
#include "shell/settings_store.h"
#include "ui/panel_colour.h"
#include "ui/play_panel_state.h"
#include "ui/playback_end.h"
#include "ui/window_placement.h"

namespace {

constexpr UINT_PTR kProgressTimer = 1;
constexpr UINT kProgressIntervalMs = 750;

}  // namespace

IMPLEMENT_DYNAMIC(CPlay, CAcUiDialog)

// Messages the panel does not take get the plain dialog handling, not the host bases'.
BEGIN_MESSAGE_MAP(CPlay, CDialog)
ON_WM_CTLCOLOR()
ON_WM_TIMER()
ON_BN_CLICKED(IDC_PLAY_BUTTON, &CPlay::onPlay)
ON_BN_CLICKED(IDC_PAUSE_BUTTON, &CPlay::onPause)
ON_BN_CLICKED(IDC_PLAYER_STOP_BUTTON, &CPlay::onStop)
ON_WM_CLOSE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CPlay::CPlay(CWnd* parent) : CAcUiDialog(IDD, parent, nullptr) {}

// Undoes the rememberOpenPlayPanel call in OnInitDialog, so the list of open panels keeps no
// pointer to a freed one.
CPlay::~CPlay() { forgetOpenPlayPanel(this); }

void CPlay::DoDataExchange(CDataExchange* dx) {
  CAcUiDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PLAY_BUTTON, playButton);
  DDX_Control(dx, IDC_PAUSE_BUTTON, pauseButton);
  DDX_Control(dx, IDC_PLAYER_STOP_BUTTON, stopButton);
  DDX_Control(dx, IDC_TIME_DISPLAY, timeDisplay);
  DDX_Control(dx, IDC_BARCODE_PICTURE, pictureControl);
}

BOOL CPlay::OnInitDialog() {
  // The 2007 SDK declares this initialisation only on CAdUiBaseDialog, where the same call
  // then lands.
  CAcUiDialog::OnInitDialog();
  isPlaying = 0;
  isPaused = 0;
  playButton.SetIcon(AfxGetApp()->LoadIcon(IDI_PLAY));
  pauseButton.SetIcon(AfxGetApp()->LoadIcon(IDI_PAUSE));
  stopButton.SetIcon(AfxGetApp()->LoadIcon(IDI_STOP));
  rememberOpenPlayPanel(this);
  return TRUE;
}

void CPlay::onPlay() {
  if (!fileExists(wavePath)) return;
  // Stopped opens the file and starts it; paused resumes where it was. Each flag changes only
  // after the player call succeeds, so a failure leaves state and buttons as they were.
  if (!isPlaying) {
    if (!playerOpen(wavePath)) return;
    if (!playerPlay()) return;
    isPlaying = 1;
    SetTimer(kProgressTimer, kProgressIntervalMs);
  } else if (isPaused) {
    if (!playerResume()) return;
    isPaused = 0;
    SetTimer(kProgressTimer, kProgressIntervalMs);
  }
  playButton.EnableWindow(FALSE);
  pauseButton.EnableWindow(TRUE);
  stopButton.EnableWindow(TRUE);
}

void CPlay::onPause() {
  // Pausing leaves isPlaying set, which is how onPlay knows to resume instead of opening the file
  // again.
  if (!isPlaying || isPaused || !playerPause()) return;
  isPaused = 1;
  KillTimer(kProgressTimer);
  playButton.EnableWindow(TRUE);
  pauseButton.EnableWindow(FALSE);
  stopButton.EnableWindow(TRUE);
}

void CPlay::onStop() {
  if (isPlaying) {
    // If the player will not stop, the flags, timer and buttons stay as they are, so the user can
    // try again.
    if (!playerStop()) return;
    isPlaying = 0;
    KillTimer(kProgressTimer);
    playerClose();
    playButton.EnableWindow(TRUE);
    pauseButton.EnableWindow(FALSE);
    stopButton.EnableWindow(FALSE);
    timeDisplay.SetWindowText(_T("0"));
  }
  isPaused = 0;
}

void CPlay::OnTimer(UINT_PTR id) {
  // A timer message may still be queued after KillTimer, so isPlaying is checked as well.
  if (id == kProgressTimer && isPlaying) {
    int position = 0;
    int length = 0;
    playerPositionSeconds(position);
    playerLengthSeconds(length);
    CString text;
    // Three seconds into a note of twelve shows as "3/12".
    text.Format(_T("%d/%d"), position, length);
    timeDisplay.SetWindowText(text);
    if (playerReachedEnd()) onStop();
  }
  CAcUiDialog::OnTimer(id);
}

void CPlay::OnClose() {
  RECT window;
  GetWindowRect(&window);
  // The place is saved while the window still exists and has a rectangle to give.
  rememberPlace(voicePlayKeyPath, window);
  onStop();
  CAcUiDialog::OnClose();
  // The panel is freed here, in PostNcDestroy; nothing may touch it afterwards.
  DestroyWindow();
}

void CPlay::PostNcDestroy() {
  // The file goes only now, after OnClose has called onStop to close the player that had it open.
  DeleteFileW(wavePath);
  CAdUiBaseDialog::PostNcDestroy();
  // Has to be the last statement, since no member may be used once the object is gone.
  delete this;
}

// Only the position comes from the settings; width and height are kept as the dialog template made
// them.
void CPlay::restorePosition() {
  RECT window;
  GetWindowRect(&window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  const POINT place = rememberedPlace(voicePlayKeyPath, width);
  MoveWindow(place.x, place.y, width, height, TRUE);
}

HBRUSH CPlay::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  const HBRUSH standard = CAcUiDialog::OnCtlColor(dc, control, kind);
  return panelControlColour(dc, kind, backgroundBrush, standard);
}

void CPlay::OnPaint() {
  CPaintDC paint(this);
  drawPicture(pictureControl, IDB_BARCODE);
}

void CPlay::drawPicture(CWnd& control, UINT bitmapId) {
  CImage image;
  image.LoadFromResource(pluginModule.moduleResourceHandle, bitmapId);
  if (image.IsNull() || image.GetHeight() == 0) return;
  CClientDC dc(this);
  RECT rect;
  control.GetWindowRect(&rect);
  // GetWindowRect answers in screen coordinates, but the device context draws in the panel's
  // client area.
  ScreenToClient(&rect);
  const double ratio = image.GetWidth() / image.GetHeight();
  rect.right = rect.left + static_cast<LONG>((rect.bottom - rect.top) * ratio);
  // HALFTONE averages pixels when the picture is resized, so thin bars do not simply drop out.
  dc.SetStretchBltMode(HALFTONE);
  image.StretchBlt(dc, rect, SRCCOPY);
}
