#include "audio/wave_audio.h"
#include "shell/file_exists.h"

MCIDEVICEID playerDeviceId = 0;
MCIERROR playerLastError = 0;

namespace {

MCI_OPEN_PARMSW playerOpenParms;
MCI_PLAY_PARMS playerPlayParms;
MCI_GENERIC_PARMS playerGenericParms;
MCI_STATUS_PARMS playerStatusParms;

bool sendToPlayer(UINT command, DWORD_PTR flags, void* parameters) {
  playerLastError = mciSendCommandW(playerDeviceId, command, flags, reinterpret_cast<DWORD_PTR>(parameters));
  return playerLastError == 0;
}

bool playerStatusSeconds(DWORD item, int& seconds) {
  playerStatusParms.dwItem = item;
  const bool succeeded = sendToPlayer(MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &playerStatusParms);
  seconds = static_cast<int>(static_cast<DWORD>(playerStatusParms.dwReturn) / 1000);
  return succeeded;
}

}  // namespace

bool playerOpen(const WCHAR* path) {
  if (!fileExists(path)) return false;
  playerOpenParms = {};
  playerOpenParms.lpstrDeviceType = _T("waveaudio");
  playerOpenParms.lpstrElementName = path;
  playerLastError = mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT,
                                    reinterpret_cast<DWORD_PTR>(&playerOpenParms));
  if (playerLastError != 0) return false;
  // Only one playback device is kept: the one opened before is closed rather than left
  // playing with nothing to stop it. Ids are never given twice, so a kept id whose device was
  // closed already names nothing, and this close then does nothing.
  if (playerDeviceId != 0) mciSendCommandW(playerDeviceId, MCI_CLOSE, MCI_WAIT, 0);
  playerDeviceId = playerOpenParms.wDeviceID;
  return true;
}

bool playerPlay() {
  playerPlayParms = {};  // no range, and no window to notify
  return sendToPlayer(MCI_PLAY, MCI_NOTIFY, &playerPlayParms);
}

bool playerPause() { return sendToPlayer(MCI_PAUSE, MCI_WAIT, &playerGenericParms); }

bool playerResume() { return sendToPlayer(MCI_RESUME, MCI_WAIT, &playerGenericParms); }

bool playerStop() { return sendToPlayer(MCI_STOP, MCI_WAIT, &playerGenericParms); }

bool playerClose() { return sendToPlayer(MCI_CLOSE, MCI_WAIT, &playerGenericParms); }

bool playerLengthSeconds(int& seconds) { return playerStatusSeconds(MCI_STATUS_LENGTH, seconds); }

bool playerPositionSeconds(int& seconds) { return playerStatusSeconds(MCI_STATUS_POSITION, seconds); }
