/*
 * Asks Windows for the temporary folder and then for a unique name in it; the number 0 is what
 * makes GetTempFileNameW create the file and so reserve the name.
 */
#include <algorithm>
#include <iterator>

#include "audio/wave_audio.h"
#include "os/temp_files.h"

namespace {

WCHAR tempFolderBuffer[512];

}  // namespace

void makeTempAudioPath(WCHAR* path) {
  std::fill(std::begin(tempFolderBuffer), std::end(tempFolderBuffer), u'\0');
  GetTempPathW(512, tempFolderBuffer);
  GetTempFileNameW(tempFolderBuffer, _T("QZT"), 0, path);
}
