// What the dialog tests share: the plug-in's resources loaded as the host loads a module, a
// fresh settings and temporary folder per test, the virtual clock and audio devices, a line
// source that can look at a modal dialog between its lines, and small helpers over the
// window model.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gui/framework.h"
#include "os/mmsystem.h"
#include "wav_files.h"

class CPlay;

namespace dialogtest {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::string old_;
  bool hadOld_ = false;
};

// One step of a modal dialog's input: a window line, or a look at the dialog before the next
// line is taken (the look runs when the loop asks for input, so all that is pending has run).
struct Step {
  Step(std::string windowLine) : line(std::move(windowLine)) {}  // NOLINT: steps are written as lines
  Step(const char* windowLine) : line(windowLine) {}             // NOLINT
  explicit Step(std::function<void()> check) : look(std::move(check)) {}
  std::string line;
  std::function<void()> look;
};
Step look(std::function<void()> check);

// Feeds the modal loop from steps; what the loop prints is kept.
class Script {
 public:
  explicit Script(std::vector<Step> steps);
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;
  std::ostringstream out;
  std::ostringstream err;

 private:
  std::deque<Step> steps_;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Audio on the virtual backend: the microphone plays mic (a WAV file) and the speaker
  // writes what it hears to a file of the test folder, speakerPath().
  void useVirtualAudio(const std::string& mic, const std::string& speakerName = "speaker.wav");
  const std::string& speakerPath() const { return speaker_; }
  std::string tempFolder() const { return folder_.path("tmp"); }
  // The QZT files of the temporary folder.
  std::vector<std::string> temporaryAudioFiles() const;
  // A sweep of that many seconds written as a 16-bit 8000 Hz WAV file.
  std::string writeSweep(const std::string& name, double seconds) const;

  // Opens a player panel for a file as the play command does; play: start playback at once.
  static CPlay* openPanel(const std::string& path, bool play = true);

  mmtest::TempFolder folder_;
  std::string mic_;

 private:
  std::string speaker_;
  std::unique_ptr<ScopedEnv> configHome_;
  std::unique_ptr<ScopedEnv> tmpdir_;
};

// Lets time pass on the host clock as a script's "~wait" does.
void wait(double seconds);
// Presses a button as a person would: nothing happens when it is disabled or hidden.
void press(HWND dialog, int id);
bool enabled(HWND dialog, int id);
std::string text(HWND dialog, int id);
RECT windowRect(HWND window);
// Whether the multimedia interface still knows a device id.
bool deviceOpen(MCIDEVICEID id);
DWORD_PTR deviceMode(MCIDEVICEID id);
int storedNumber(const WCHAR* keyPath, const WCHAR* valueName);
bool hasStoredValue(const WCHAR* keyPath, const WCHAR* valueName);

}  // namespace dialogtest
