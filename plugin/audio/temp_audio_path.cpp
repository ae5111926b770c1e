#include <algorithm>
#include <iterator>

#include "audio/wave_audio.h"
#include "os/temp_files.h"

namespace {

WCHAR tempFolderBuffer[512];

}  // namespace

bool makeTempAudioPath(WCHAR* path) {
  std::fill(std::begin(tempFolderBuffer), std::end(tempFolderBuffer), u'\0');
  const DWORD length = GetTempPathW(512, tempFolderBuffer);
  if (length == 0 || length >= 512) {
    // With no folder the name would land in the root folder.
    path[0] = u'\0';
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return false;
  }
  return GetTempFileNameW(tempFolderBuffer, _T("QZT"), 0, path) != 0;
}
