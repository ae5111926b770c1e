// A temporary WAV file of the module's own: made under a fresh name, exclusively, and deleted
// when its holder lets go of it, or at the latest when the module unloads or the process ends.
// A voice note in a shared temporary folder is the user's own speech, so none is left behind.
#pragma once

#include "gui/cstring.h"

class TempAudioFile {
 public:
  TempAudioFile() = default;
  TempAudioFile(const TempAudioFile&) = delete;
  TempAudioFile& operator=(const TempAudioFile&) = delete;
  TempAudioFile(TempAudioFile&& other) noexcept;
  TempAudioFile& operator=(TempAudioFile&& other) noexcept;
  ~TempAudioFile() { remove(); }

  // Makes a fresh, empty file "QZT<hex>.TMP" in the temporary folder in place of the one held;
  // false when no name could be made, with the reason in GetLastError.
  bool create();
  // Deletes the file now.
  void remove();
  // Hands the file over for good: nothing here deletes it any more. Returns its path.
  CString release();

  const CString& path() const { return path_; }
  bool held() const { return !path_.IsEmpty(); }

 private:
  CString path_;
};

// Deletes every file still held, before the module goes.
void removeTempAudioFiles();
