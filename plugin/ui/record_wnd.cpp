#include "ui/record_wnd.h"

#include <utility>

#include "audio/audio_failure_text.h"
#include "audio/wave_audio.h"
#include "cad/ed_output.h"
#include "os/last_error.h"
#include "shell/settings_store.h"
#include "ui/panel_colour.h"
#include "ui/window_placement.h"

namespace {

constexpr UINT_PTR kCountTimer = 1;
constexpr UINT kCountIntervalMs = 500;
const WCHAR* const kMakerWebAddress = _T("www.pellox.example");

// How far the recorded length may fall behind the time that went by before the device counts
// as fallen silent: the count is in whole seconds and the device delivers in bursts.
constexpr int kSilentSeconds = 3;

}  // namespace

IMPLEMENT_DYNAMIC(CRecordWnd, CDialog)

BEGIN_MESSAGE_MAP(CRecordWnd, CDialog)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_RECORD_BUTTON, &CRecordWnd::onRecord)
ON_BN_CLICKED(IDC_STOP_BUTTON, &CRecordWnd::onStop)
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_CLOSE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CRecordWnd::CRecordWnd(CWnd* parent) : CDialog(IDD, parent) {}

CRecordWnd::~CRecordWnd() = default;

BOOL CRecordWnd::Create(UINT templateId, CWnd* parent) { return CDialog::Create(templateId, parent); }

void CRecordWnd::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_RECORD_BUTTON, recordButton);
  DDX_Control(dx, IDC_STOP_BUTTON, stopButton);
  DDX_Control(dx, IDC_NAME_EDIT, nameEdit);
  DDX_Control(dx, IDC_REMARK_EDIT, remarkEdit);
  DDX_Control(dx, IDC_SECONDS_LABEL, secondsLabel);
  DDX_Control(dx, IDC_WEB_LABEL, webLabel);
  DDX_Control(dx, IDC_SPEAKER_PICTURE, pictureControl);
}

BOOL CRecordWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  isRecording = 0;
  seconds = 0;
  recordButton.SetIcon(AfxGetApp()->LoadIcon(IDI_RECORD));
  stopButton.SetIcon(AfxGetApp()->LoadIcon(IDI_STOP));
  nameText = readRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue);
  nameEdit.SetWindowText(nameText);
  webLabel.SetWindowText(kMakerWebAddress);
  return TRUE;
}

HBRUSH CRecordWnd::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  const HBRUSH standard = CDialog::OnCtlColor(dc, control, kind);
  return panelControlColour(dc, kind, backgroundBrush, standard);
}

void CRecordWnd::onRecord() {
  if (isRecording) return;
  if (!recorderOpen()) return;
  if (!recorderStart()) {
    // Nothing records on the device, and no later stop would close it.
    recorderClose();
    return;
  }
  isRecording = 1;
  countTicks = 0;
  cutShortTold = false;
  SetTimer(kCountTimer, kCountIntervalMs);
  recordButton.EnableWindow(FALSE);
  stopButton.EnableWindow(TRUE);
}

void CRecordWnd::onStop() {
  if (isRecording) {
    if (!recorderStop()) return;
    isRecording = 0;
    KillTimer(kCountTimer);
    saveRecording();
    recorderClose();
  }
  recordButton.EnableWindow(TRUE);
  stopButton.EnableWindow(FALSE);
}

// The recording replaces the one before in wavePath, and its file the one before.
void CRecordWnd::saveRecording() {
  TempAudioFile file;
  if (!file.create()) {
    const DWORD error = GetLastError();
    wavePath.Empty();
    recordingFile.remove();
    acutPrintf(u"\n录音未能保存：不能在临时文件夹 %s 中建立文件（%s）。", tempAudioFolder().GetString(),
               systemErrorText(error).GetString());
    return;
  }
  if (!recorderSave(file.path())) {
    // What the device got into the file before it failed is kept: the mark takes what is there.
    acutPrintf(u"\n录音未能完整保存到 %s（磁盘已满，或文件不可写）。", file.path().GetString());
  }
  wavePath = file.path();
  recordingFile = std::move(file);
}

void CRecordWnd::watchRecording() {
  ++countTicks;
  if (cutShortTold) return;
  bool recording = true;
  if (recorderIsRecording(recording) && !recording) {
    cutShortTold = true;
    acutPrintf(u"\n录音中断：声音设备停止了录音（已录下 %d 秒），请检查声音服务。", seconds);
    return;
  }
  const int elapsed = countTicks * static_cast<int>(kCountIntervalMs) / 1000;
  if (elapsed - seconds >= kSilentSeconds) {
    cutShortTold = true;
    acutPrintf(u"\n录音中断：声音设备已有 %d 秒没有送来声音（已录下 %d 秒），请检查声音服务。", elapsed - seconds,
               seconds);
  }
}

void CRecordWnd::OnTimer(UINT_PTR id) {
  if (id == kCountTimer && isRecording) {
    recorderLengthSeconds(seconds);
    CString text;
    text.Format(_T("%d"), seconds);
    secondsLabel.SetWindowText(text);
    watchRecording();
  }
  CDialog::OnTimer(id);
}

void CRecordWnd::OnClose() {
  RECT window;
  GetWindowRect(&window);
  rememberPlace(voiceRecKeyPath, window);
  remarkEdit.GetWindowText(remarkText);
  remarkText.Trim();
  nameEdit.GetWindowText(nameText);
  nameText.Trim();
  if (!nameText.IsEmpty()) writeRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue, nameText);
  onStop();
  // The dialog manager turns the close into Cancel, which ends the modal loop.
  CDialog::OnClose();
}

// The dialog goes back to its remembered place whenever it is painted.
void CRecordWnd::OnPaint() {
  CPaintDC dc(this);
  RECT window;
  GetWindowRect(&window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  const POINT place = rememberedPlace(voiceRecKeyPath, width);
  MoveWindow(place.x, place.y, width, height, TRUE);
}

// Enter and Esc end the dialog without the close handling; a recording still running then is
// thrown away, but its device must not stay open.
void CRecordWnd::OnDestroy() {
  if (isRecording) {
    recorderStop();
    recorderClose();
    isRecording = 0;
  }
  CDialog::OnDestroy();
}
