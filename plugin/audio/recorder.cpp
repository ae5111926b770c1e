#include "audio/wave_audio.h"

MCIDEVICEID recorderDeviceId = 0;
MCIERROR recorderLastError = 0;

namespace {

MCI_OPEN_PARMSW recorderOpenParms;
MCI_WAVE_SET_PARMS recorderSetParms;
MCI_RECORD_PARMS recorderRecordParms;
MCI_SAVE_PARMSW recorderSaveParms;
MCI_GENERIC_PARMS recorderGenericParms;
MCI_STATUS_PARMS recorderStatusParms;

bool sendToRecorder(UINT command, DWORD_PTR flags, void* parameters) {
  recorderLastError = mciSendCommandW(recorderDeviceId, command, flags, reinterpret_cast<DWORD_PTR>(parameters));
  return recorderLastError == 0;
}

// Voice notes are 16-bit mono PCM at 8000 samples per second.
bool recorderSetFormat() {
  recorderSetParms = {};
  recorderSetParms.wFormatTag = WAVE_FORMAT_PCM;
  recorderSetParms.nChannels = 1;
  recorderSetParms.nSamplesPerSec = 8000;
  recorderSetParms.nAvgBytesPerSec = 16000;
  recorderSetParms.nBlockAlign = 2;
  recorderSetParms.wBitsPerSample = 16;
  return sendToRecorder(MCI_SET,
                        MCI_WAVE_SET_FORMATTAG | MCI_WAVE_SET_CHANNELS | MCI_WAVE_SET_SAMPLESPERSEC |
                            MCI_WAVE_SET_AVGBYTESPERSEC | MCI_WAVE_SET_BLOCKALIGN | MCI_WAVE_SET_BITSPERSAMPLE,
                        &recorderSetParms);
}

}  // namespace

bool recorderOpen() {
  recorderOpenParms = {};
  recorderOpenParms.lpstrDeviceType = _T("waveaudio");
  recorderOpenParms.lpstrElementName = _T("");
  // Sent to device 0 because no device exists yet; MCI hands the new id back in wDeviceID.
  recorderLastError = mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT,
                                      reinterpret_cast<DWORD_PTR>(&recorderOpenParms));
  // A failed open leaves the kept id alone, so a device opened earlier can still be used.
  if (recorderLastError != 0) return false;
  // As with the player: a device still open under the kept id is closed, not leaked.
  if (recorderDeviceId != 0) mciSendCommandW(recorderDeviceId, MCI_CLOSE, MCI_WAIT, 0);
  recorderDeviceId = recorderOpenParms.wDeviceID;
  return true;
}

bool recorderStart() {
  recorderSetFormat();
  recorderRecordParms = {};
  // Sent without MCI_WAIT, which would hold the caller until the recording ended.
  return sendToRecorder(MCI_RECORD, 0, &recorderRecordParms);
}

bool recorderStop() { return sendToRecorder(MCI_STOP, MCI_WAIT, &recorderGenericParms); }

bool recorderSave(const WCHAR* path) {
  recorderSaveParms = {};
  recorderSaveParms.lpfilename = path;
  return sendToRecorder(MCI_SAVE, MCI_SAVE_FILE | MCI_WAIT, &recorderSaveParms);
}

bool recorderLengthSeconds(int& seconds) {
  recorderStatusParms.dwItem = MCI_STATUS_LENGTH;
  const bool succeeded = sendToRecorder(MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &recorderStatusParms);
  // Milliseconds cut down to whole seconds: 2999 gives 2. The value is written even when the
  // command failed, so check the result before using it.
  seconds = static_cast<int>(static_cast<DWORD>(recorderStatusParms.dwReturn) / 1000);
  return succeeded;
}

bool recorderIsRecording(bool& recording) {
  recorderStatusParms.dwItem = MCI_STATUS_MODE;
  const bool succeeded = sendToRecorder(MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &recorderStatusParms);
  recording = recorderStatusParms.dwReturn == MCI_MODE_RECORD;
  return succeeded;
}

bool recorderClose() { return sendToRecorder(MCI_CLOSE, MCI_WAIT, &recorderGenericParms); }
