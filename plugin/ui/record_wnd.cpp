#include "ui/record_wnd.h"

#include "audio/wave_audio.h"
#include "shell/settings_store.h"
#include "ui/panel_colour.h"
#include "ui/window_placement.h"

namespace {

constexpr UINT_PTR kCountTimer = 1;
constexpr UINT kCountIntervalMs = 500;
const WCHAR* const kMakerWebAddress = _T("www.pellox.example");

// Where makeTempAudioPath writes the name of each new recording's file.
WCHAR recordingPathBuffer[512];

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
  SetTimer(kCountTimer, kCountIntervalMs);
  recordButton.EnableWindow(FALSE);
  stopButton.EnableWindow(TRUE);
}

void CRecordWnd::onStop() {
  if (isRecording) {
    if (!recorderStop()) return;
    isRecording = 0;
    KillTimer(kCountTimer);
    makeTempAudioPath(recordingPathBuffer);
    wavePath = recordingPathBuffer;
    recorderSave(wavePath);
    recorderClose();
  }
  recordButton.EnableWindow(TRUE);
  stopButton.EnableWindow(FALSE);
}

void CRecordWnd::OnTimer(UINT_PTR id) {
  if (id == kCountTimer && isRecording) {
    recorderLengthSeconds(seconds);
    CString text;
    text.Format(_T("%d"), seconds);
    secondsLabel.SetWindowText(text);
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
