#include "dialog_test_support.h"

#include <dlfcn.h>
#include <sndfile.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "audio/wave_audio.h"
#include "mm/audio_backend.h"
#include "os/registry.h"
#include "os/screen_size.h"
#include "shell/plugin_module.h"
#include "text/utf.h"
#include "ui/clock.h"
#include "ui/module_instance.h"
#include "ui/play_panel.h"
#include "ui/play_panel_state.h"
#include "ui/script_driver.h"

namespace dialogtest {
namespace {

// The plug-in's code is linked into the test, but the window system finds dialogs, icons and
// bitmaps through a loaded module: the plug-in's resources are loaded as one, once, and the
// plug-in is attached to it as the host's loader would attach it.
void attachPluginResources() {
  // Set only after attach succeeds, so a failure that throws is tried again by the next test. The
  // library handle is never closed, since the windows need its resources for the rest of the
  // process.
  static bool attached = false;
  if (attached) return;
  void* handle = dlopen(DIALOG_TEST_RESOURCES, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw std::runtime_error(std::string("cannot load the resources: ") + dlerror());
  HINSTANCE instance = platform::registerModuleInstance(handle, DIALOG_TEST_RESOURCES);
  if (!pluginModule.attach(instance)) throw std::runtime_error("the plug-in module did not attach");
  attached = true;
}

}  // namespace

// Whether the variable existed is kept apart from its value, so one that was set but empty is
// restored as empty and not removed.
ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  if (const char* old = std::getenv(name)) {
    hadOld_ = true;
    old_ = old;
  }
  setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (hadOld_) {
    setenv(name_.c_str(), old_.c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

Step look(std::function<void()> check) { return Step(std::move(check)); }

// The line source captures this object, so a Script must stay alive for as long as a modal loop
// reads from it. When the steps run out it returns no value, which marks the end of input.
Script::Script(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {
  platform::setLineSource([this]() -> std::optional<std::string> {
    if (steps_.empty()) return std::nullopt;
    Step step = steps_.front();
    // Taken off the queue before the look runs, so a look that itself asks for input gets the next
    // step and not this one again.
    steps_.pop_front();
    if (step.look) step.look();
    return step.line;
  });
  platform::setScriptOutput(out, err);
}

// Detaches the source and the output streams before the members they refer to are destroyed.
Script::~Script() {
  platform::setLineSource(nullptr);
  platform::setScriptOutput(std::cout, std::cerr);
}

// The folders are created and the environment redirected before any dialog exists, so settings
// start empty and temporary files stay inside the test's folder.
void DialogTest::SetUp() {
  attachPluginResources();
  std::filesystem::create_directories(folder_.path("config"));
  std::filesystem::create_directories(tempFolder());
  configHome_ = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", folder_.path("config"));
  tmpdir_ = std::make_unique<ScopedEnv>("TMPDIR", tempFolder());
  platform::Clock::instance().setVirtual(true);
  platform::setScreenSize(1920, 1080);
  mic_ = writeSweep("voice.wav", 10.0);
  useVirtualAudio(mic_);
  // The module-wide device state starts afresh with every load of the module.
  playerDeviceId = 0;
  playerLastError = 0;
  recorderDeviceId = 0;
  recorderLastError = 0;
  playPanel = nullptr;
}

// The order matters: panels close and their pending messages run while the audio is still up and
// the environment still points at the test's folder, so whatever they store on closing lands
// there.
void DialogTest::TearDown() {
  closeOpenPlayPanels();
  platform::runPendingWindowMessages();
  platform::shutdownAudio();
  tmpdir_.reset();
  configHome_.reset();
}

void DialogTest::useVirtualAudio(const std::string& mic, const std::string& speakerName) {
  speaker_ = folder_.path(speakerName);
  const auto error = platform::configureAudio(platform::AudioBackendKind::Virtual, mic, speaker_);
  ASSERT_FALSE(error.has_value()) << *error;
}

std::vector<std::string> DialogTest::temporaryAudioFiles() const {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(tempFolder())) {
    if (entry.path().filename().string().rfind("QZT", 0) == 0) files.push_back(entry.path().string());
  }
  return files;
}

std::string DialogTest::writeSweep(const std::string& name, double seconds) const {
  const std::string path = folder_.path(name);
  mmtest::writeSound(path, mmtest::sweep(8000, 1, seconds), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  return path;
}

// The panel is deleted here only when Create fails. The position is restored before the window is
// shown, so it first appears at its remembered place. Callers must be ready for null.
CPlay* DialogTest::openPanel(const std::string& path, bool play) {
  ModuleResourceScope resOverride;
  auto* panel = new CPlay;
  panel->wavePath = CString(platform::fromUtf8(path));
  if (!panel->Create(IDD_PLAYER)) {
    delete panel;
    ADD_FAILURE() << "the player panel could not be created";
    return nullptr;
  }
  panel->restorePosition();
  panel->ShowWindow(SW_SHOW);
  if (play) panel->onPlay();
  platform::runPendingWindowMessages();
  return panel;
}

void wait(double seconds) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_TRUE(platform::handleScriptLine("~wait " + std::to_string(seconds), out, err)) << err.str();
}

// The message goes straight to the button, so the enabled and visible states have to be checked
// here. The click is handled synchronously; the messages it posted are then run before returning.
void press(HWND dialog, int id) {
  if (!enabled(dialog, id) || !IsWindowVisible(GetDlgItem(dialog, id))) return;
  SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  platform::runPendingWindowMessages();
}

bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// Holds at most 255 characters plus the terminator; a longer text comes back cut.
std::string text(HWND dialog, int id) {
  WCHAR buffer[256] = {};
  GetWindowTextW(GetDlgItem(dialog, id), buffer, 256);
  return platform::toUtf8(std::u16string(buffer));
}

RECT windowRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

bool deviceOpen(MCIDEVICEID id) {
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_MODE;
  return id != 0 &&
         mciSendCommandW(id, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status)) == 0;
}

// Meant for an open device: a failed query is reported as a test failure.
DWORD_PTR deviceMode(MCIDEVICEID id) {
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_MODE;
  EXPECT_EQ(mciSendCommandW(id, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status)), 0u);
  return status.dwReturn;
}

// Returns 0 for a missing key, a missing value or another type, so a stored 0 looks the same as
// nothing stored; hasStoredValue tells them apart.
int storedNumber(const WCHAR* keyPath, const WCHAR* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 0;
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  LSTATUS status = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS && type == REG_DWORD ? static_cast<int>(value) : 0;
}

// No data buffer is passed, so just the presence of the value is asked for, whatever its type.
bool hasStoredValue(const WCHAR* keyPath, const WCHAR* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  DWORD size = 0;
  LSTATUS status = RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

}  // namespace dialogtest
