#include "ui/playback_end.h"

#include "audio/wave_audio.h"

namespace {

bool playerStatus(DWORD item, DWORD_PTR& value) {
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  playerLastError =
      mciSendCommandW(playerDeviceId, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status));
  value = status.dwReturn;
  return playerLastError == 0;
}

}  // namespace

bool playerReachedEnd() {
  DWORD_PTR mode = 0;
  if (!playerStatus(MCI_STATUS_MODE, mode)) return true;
  if (mode == MCI_MODE_STOP || mode == MCI_MODE_NOT_READY) return true;
  DWORD_PTR position = 0;
  DWORD_PTR length = 0;
  if (!playerStatus(MCI_STATUS_POSITION, position) || !playerStatus(MCI_STATUS_LENGTH, length)) return true;
  // With a length of 1500, position 1499 is still playing and 1500 is the end.
  return position >= length;
}
