#include "mci_calls.h"

#include "text/utf.h"

namespace mmtest {

MCIERROR openWave(const std::string& element, MCIDEVICEID& id) {
  // Must live until the command returns, because the block holds only a pointer to its characters.
  const std::u16string wide = platform::fromUtf8(element);
  MCI_OPEN_PARMSW parameters{};
  parameters.lpstrDeviceType = u"waveaudio";
  parameters.lpstrElementName = wide.c_str();
  const MCIERROR error = mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT,
                                         reinterpret_cast<DWORD_PTR>(&parameters));
  // The caller's id is written only on success, so a failed open leaves it as it was.
  if (error == 0) id = parameters.wDeviceID;
  return error;
}

MCIERROR play(MCIDEVICEID id, DWORD_PTR flags) {
  MCI_PLAY_PARMS parameters{};
  return mciSendCommandW(id, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&parameters));
}

MCIERROR playRange(MCIDEVICEID id, DWORD_PTR flags, DWORD from, DWORD to) {
  MCI_PLAY_PARMS parameters{};
  // Both positions are always filled in, but they count only when the flags include MCI_FROM and
  // MCI_TO.
  parameters.dwFrom = from;
  parameters.dwTo = to;
  return mciSendCommandW(id, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&parameters));
}

MCIERROR simple(MCIDEVICEID id, UINT command, DWORD_PTR flags) {
  MCI_GENERIC_PARMS parameters{};
  return mciSendCommandW(id, command, flags, reinterpret_cast<DWORD_PTR>(&parameters));
}

MCIERROR record(MCIDEVICEID id) {
  MCI_RECORD_PARMS parameters{};
  // Without MCI_WAIT the call returns while the recording goes on; the caller ends it with a stop.
  return mciSendCommandW(id, MCI_RECORD, 0, reinterpret_cast<DWORD_PTR>(&parameters));
}

MCIERROR save(MCIDEVICEID id, const std::string& path) {
  const std::u16string wide = platform::fromUtf8(path);
  MCI_SAVE_PARMSW parameters{};
  parameters.lpfilename = wide.c_str();
  return mciSendCommandW(id, MCI_SAVE, MCI_SAVE_FILE | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parameters));
}

MCIERROR setVoiceFormat(MCIDEVICEID id) { return setMonoFormat(id, 8000); }

MCIERROR setMonoFormat(MCIDEVICEID id, DWORD rate) {
  MCI_WAVE_SET_PARMS parameters{};
  parameters.wFormatTag = WAVE_FORMAT_PCM;
  parameters.nChannels = 1;
  parameters.nSamplesPerSec = rate;
  parameters.nAvgBytesPerSec = rate * 2;
  parameters.nBlockAlign = 2;
  parameters.wBitsPerSample = 16;
  const DWORD_PTR flags = MCI_WAVE_SET_FORMATTAG | MCI_WAVE_SET_CHANNELS | MCI_WAVE_SET_SAMPLESPERSEC |
                          MCI_WAVE_SET_AVGBYTESPERSEC | MCI_WAVE_SET_BLOCKALIGN | MCI_WAVE_SET_BITSPERSAMPLE;
  return mciSendCommandW(id, MCI_SET, flags, reinterpret_cast<DWORD_PTR>(&parameters));
}

MCIERROR status(MCIDEVICEID id, DWORD item, DWORD_PTR& value) {
  MCI_STATUS_PARMS parameters{};
  parameters.dwItem = item;
  const MCIERROR error =
      mciSendCommandW(id, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parameters));
  // Assigned even when the command fails, unlike the id in openWave, so the error has to be
  // checked before the value is used.
  value = parameters.dwReturn;
  return error;
}

DWORD_PTR statusOf(MCIDEVICEID id, DWORD item) {
  DWORD_PTR value = 0;
  // The check does not stop the function, so after a failure the caller still gets a value and the
  // test goes on.
  EXPECT_MCI(0, status(id, item, value));
  return value;
}

}  // namespace mmtest
