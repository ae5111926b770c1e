#include "audio/temp_audio_file.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "audio/wave_audio.h"
#include "os/temp_files.h"

namespace {

// The files held now. What is still here when the module's statics go, at unload or at the
// end of the process, goes with them.
struct HeldFiles {
  std::vector<CString> paths;
  ~HeldFiles() { deleteAll(); }
  void deleteAll() {
    for (const CString& path : paths) DeleteFileW(path);
    paths.clear();
  }
  // Forgets the path; false when it was not held (already deleted at unload).
  bool forget(const CString& path) {
    auto found = std::find(paths.begin(), paths.end(), path);
    if (found == paths.end()) return false;
    paths.erase(found);
    return true;
  }
};

HeldFiles& heldFiles() {
  static HeldFiles files;
  return files;
}

}  // namespace

TempAudioFile::TempAudioFile(TempAudioFile&& other) noexcept : path_(std::exchange(other.path_, CString())) {}

TempAudioFile& TempAudioFile::operator=(TempAudioFile&& other) noexcept {
  if (this != &other) {
    remove();
    path_ = std::exchange(other.path_, CString());
  }
  return *this;
}

bool TempAudioFile::create() {
  remove();
  WCHAR name[512] = {};
  if (!makeTempAudioPath(name)) return false;
  path_ = name;
  heldFiles().paths.push_back(path_);
  return true;
}

void TempAudioFile::remove() {
  if (path_.IsEmpty()) return;
  // A file deleted at unload is not deleted again: its name may have been made anew since.
  if (heldFiles().forget(path_)) DeleteFileW(path_);
  path_.Empty();
}

CString TempAudioFile::release() {
  heldFiles().forget(path_);
  return std::exchange(path_, CString());
}

void removeTempAudioFiles() { heldFiles().deleteAll(); }
