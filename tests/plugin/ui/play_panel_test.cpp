// The player panel opened as the play command opens it, in virtual time on the virtual
// speaker, which writes what it hears to a WAV file along the clock's time line.
#include <filesystem>

#include "audio/wave_audio.h"
#include "dialog_test_support.h"
#include "shell/settings_store.h"
#include "signal_match.h"
#include "ui/play_panel.h"
#include "ui/play_panel_state.h"
#include "ui/script_driver.h"
#include "ui/window/focus.h"

namespace dialogtest {
namespace {

// Takes the player panel through starting, pausing, resuming, ending, closing and sharing the
// device with a second panel. A Look gathers the three buttons and the progress text, so one
// comparison covers them together. The tests press buttons or let virtual time pass, then compare
// the Look with a named state and often check the device behind playerDeviceId too. That id is
// shared by the panels, which is why one panel's buttons can act on another's sound. Where the
// sound itself matters, the speaker's file is checked for its length and, in some tests, its
// likeness to the note.
constexpr int kPlay = IDC_PLAY_BUTTON;
constexpr int kPause = IDC_PAUSE_BUTTON;
constexpr int kStop = IDC_PLAYER_STOP_BUTTON;

// Which of play, pause and stop are enabled, and the progress text.
struct Look {
  // The order matters, since the states below fill these fields by position.
  bool play, pause, stop;
  std::string progress;
  bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& l) {
  return out << "{play " << l.play << ", pause " << l.pause << ", stop " << l.stop << ", \"" << l.progress << "\"}";
}

Look lookOf(HWND panel) {
  return Look{enabled(panel, kPlay), enabled(panel, kPause), enabled(panel, kStop), text(panel, IDC_TIME_DISPLAY)};
}

// A panel that has not yet managed to start has all three buttons enabled and no text, so it
// differs from kStopped, which follows playback.
const Look kJustCreated{true, true, true, ""};
const Look kStopped{true, false, false, "0"};
// Progress is elapsed over total in whole seconds, both cut down: 1.5 s into a 4.0 s sound reads
// 1/4.
Look playing(const std::string& progress) { return Look{false, true, true, progress}; }
Look paused(const std::string& progress) { return Look{true, false, true, progress}; }

using PlayPanel = DialogTest;

// Frames the speaker has heard so far.
std::int64_t heardFrames(const std::string& speaker) {
  // A speaker file that does not exist counts as zero frames instead of being read.
  return std::filesystem::exists(speaker) ? mmtest::readSound(speaker).frames() : 0;
}

TEST_F(PlayPanel, PlayPauseResumeAndStopFollowTheStateTable) {
  const std::string wav = writeSweep("note.wav", 4.0);
  // With false the panel opens without starting; the tests that leave the argument out find a
  // sound already playing.
  CPlay* panel = openPanel(wav, false);
  ASSERT_NE(panel, nullptr);
  HWND h = panel->m_hWnd;
  EXPECT_EQ(lookOf(h), kJustCreated);

  // Pause or stop before any start change nothing.
  press(h, kPause);
  press(h, kStop);
  EXPECT_EQ(lookOf(h), kJustCreated);
  EXPECT_EQ(playerDeviceId, 0u);

  panel->onPlay();
  // The buttons change at once, but the text stays empty until a timer tick writes it.
  EXPECT_EQ(lookOf(h), playing(""));
  EXPECT_EQ(deviceMode(playerDeviceId), static_cast<DWORD_PTR>(MCI_MODE_PLAY));
  // Steps of 0.75 s put the checks at 0.75, 1.5 and, after the resume, 2.25 s of sound, away from
  // the whole seconds where the shown number changes.
  wait(0.75);
  EXPECT_EQ(lookOf(h), playing("0/4"));
  wait(0.75);
  EXPECT_EQ(lookOf(h), playing("1/4"));

  press(h, kPause);
  EXPECT_EQ(lookOf(h), paused("1/4"));
  EXPECT_EQ(deviceMode(playerDeviceId), static_cast<DWORD_PTR>(MCI_MODE_PAUSE));
  press(h, kPause);  // pause while paused
  EXPECT_EQ(lookOf(h), paused("1/4"));
  wait(3);  // no ticks while paused
  EXPECT_EQ(lookOf(h), paused("1/4"));

  press(h, kPlay);  // resumes from 1.5 s
  EXPECT_EQ(lookOf(h), playing("1/4"));
  EXPECT_EQ(deviceMode(playerDeviceId), static_cast<DWORD_PTR>(MCI_MODE_PLAY));
  wait(0.75);
  EXPECT_EQ(lookOf(h), playing("2/4"));

  // Copied before the stop, so the later check names the device that was playing whatever the stop
  // does to playerDeviceId.
  const MCIDEVICEID device = playerDeviceId;
  press(h, kStop);
  EXPECT_EQ(lookOf(h), kStopped);
  EXPECT_FALSE(deviceOpen(device));
  wait(2);
  EXPECT_EQ(lookOf(h), kStopped);
  // Heard: 1.5 s, the pause, then 0.75 s more; nothing after the stop.
  EXPECT_EQ(heardFrames(speakerPath()), (1500 + 3000 + 750) * 8);
}

// For the 5.8 s sound the waits add up to 0.75, 5.25 and 6.0 s. At 5.25 s it still plays and shows
// 5/5; by 6.0 s it has ended and a tick has stopped the panel. The 0.9 s sound shows a total of 0,
// because the total is cut to whole seconds.
TEST_F(PlayPanel, ASoundIsHeardToItsEndAndThenStopsAtTheNextTick) {
  struct Case {
    double seconds;
    std::vector<std::pair<double, Look>> ticks;  // wait, then how the panel looks
  } cases[] = {
      {5.8, {{0.75, playing("0/5")}, {4.5, playing("5/5")}, {0.75, kStopped}}},
      {0.9, {{0.75, playing("0/0")}, {0.75, kStopped}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Each case gets its own speaker file, so its frame count starts from zero and holds nothing
    // of the case before.
    useVirtualAudio(mic_, "speaker-" + std::to_string(c.seconds) + ".wav");
    const std::string wav = writeSweep("note.wav", c.seconds);
    // Read before the panel opens, because the panel deletes the file when it closes.
    const mmtest::Sound note = mmtest::readSound(wav);
    CPlay* panel = openPanel(wav);
    HWND h = panel->m_hWnd;
    for (const auto& [seconds, expected] : c.ticks) {
      wait(seconds);
      EXPECT_EQ(lookOf(h), expected);
    }
    const mmtest::Sound heard = mmtest::readSound(speakerPath());
    EXPECT_EQ(heard.frames(), note.frames()) << "the whole sound is heard";
    EXPECT_GT(mmtest::correlation(heard.samples, 0, note.samples, 0, note.frames()), 0.99);
    SendMessageW(h, WM_CLOSE, 0, 0);
  }
}

TEST_F(PlayPanel, PlayAfterTheEndPlaysTheFileAgainFromTheStart) {
  const std::string wav = writeSweep("note.wav", 1.2);
  const mmtest::Sound note = mmtest::readSound(wav);
  CPlay* panel = openPanel(wav);
  HWND h = panel->m_hWnd;
  wait(1.5);
  ASSERT_EQ(lookOf(h), kStopped);
  wait(0.5);
  press(h, kPlay);  // at 2.0 s
  // This 0 is left over from the stop and stays until the next tick writes elapsed and total.
  EXPECT_EQ(lookOf(h), playing("0"));
  wait(0.75);
  EXPECT_EQ(lookOf(h), playing("0/1"));
  wait(0.75);
  EXPECT_EQ(lookOf(h), kStopped);
  const mmtest::Sound heard = mmtest::readSound(speakerPath());
  // The speaker's file also covers the time in which nothing played, so the replay pressed at 2.0
  // s begins at frame 16000.
  ASSERT_EQ(heard.frames(), 2000 * 8 + note.frames());
  EXPECT_GT(mmtest::correlation(heard.samples, 2000 * 8, note.samples, 0, note.frames()), 0.99);
}

TEST_F(PlayPanel, ClosingWhilePausedClosesTheDeviceSavesThePlaceAndDeletesTheFile) {
  const std::string wav = writeSweep("note.wav", 4.0);
  CPlay* panel = openPanel(wav);
  HWND h = panel->m_hWnd;
  // Moves the window but keeps its size, so the stored left and top can be compared with known
  // numbers.
  MoveWindow(h, 300, 200, windowRect(h).right - windowRect(h).left, windowRect(h).bottom - windowRect(h).top, TRUE);
  wait(1);
  press(h, kPause);
  const MCIDEVICEID device = playerDeviceId;
  ASSERT_EQ(deviceMode(device), static_cast<DWORD_PTR>(MCI_MODE_PAUSE));
  std::ostringstream out, err;
  ASSERT_TRUE(platform::handleScriptLine("~close", out, err)) << err.str();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(deviceOpen(device));
  EXPECT_EQ(storedNumber(voicePlayKeyPath, windowLeftValue), 300);
  EXPECT_EQ(storedNumber(voicePlayKeyPath, windowTopValue), 200);
  EXPECT_FALSE(std::filesystem::exists(wav));
}

TEST_F(PlayPanel, ASecondPanelTakesOverTheOnePlaybackDevice) {
  CPlay* first = openPanel(writeSweep("first.wav", 8.0));
  HWND a = first->m_hWnd;
  wait(1.5);
  ASSERT_EQ(lookOf(a), playing("1/8"));
  const MCIDEVICEID firstDevice = playerDeviceId;

  CPlay* second = openPanel(writeSweep("second.wav", 3.0));
  HWND b = second->m_hWnd;
  EXPECT_NE(playerDeviceId, firstDevice);
  EXPECT_FALSE(deviceOpen(firstDevice)) << "one playback device";
  // The first panel's timer now shows the second sound.
  wait(0.75);
  EXPECT_EQ(lookOf(a), playing("0/3"));
  EXPECT_EQ(lookOf(b), playing("0/3"));
  // And its buttons act on it.
  press(a, kPause);
  EXPECT_EQ(deviceMode(playerDeviceId), static_cast<DWORD_PTR>(MCI_MODE_PAUSE));
  // A panel's buttons follow its own presses, not the device: b still looks as if it were playing
  // while a has paused the shared device.
  EXPECT_EQ(lookOf(b), playing("0/3"));
  press(a, kPlay);
  EXPECT_EQ(deviceMode(playerDeviceId), static_cast<DWORD_PTR>(MCI_MODE_PLAY));
  SendMessageW(a, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(a));
  // Closing a closes the device that was playing b's sound, yet b's window stays.
  EXPECT_FALSE(deviceOpen(playerDeviceId));
  EXPECT_TRUE(IsWindow(b));
  SendMessageW(b, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(b));
}

// Saving the place belongs to the WM_CLOSE steps, which these keys bypass. Deleting the file does
// not depend on them, so it still happens.
TEST_F(PlayPanel, EnterAndEscCloseThePanelWithoutItsCloseSteps) {
  for (auto key : {platform::ui::DialogKey::Enter, platform::ui::DialogKey::Escape}) {
    const std::string wav = writeSweep("note.wav", 4.0);
    CPlay* panel = openPanel(wav);
    HWND h = panel->m_hWnd;
    wait(1);
    platform::ui::setActiveWindow(h);
    ASSERT_TRUE(platform::ui::pressDialogKey(h, key));
    platform::runPendingWindowMessages();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(hasStoredValue(voicePlayKeyPath, windowLeftValue)) << "the place is not remembered";
    EXPECT_FALSE(std::filesystem::exists(wav)) << "the panel is destroyed all the same";
  }
}

TEST_F(PlayPanel, AMissingFileMakesPlayDoNothingForResumingToo) {
  CPlay* panel = openPanel(folder_.path("gone.wav"));
  HWND h = panel->m_hWnd;
  EXPECT_EQ(lookOf(h), kJustCreated);
  EXPECT_EQ(playerDeviceId, 0u);
  press(h, kPlay);
  EXPECT_EQ(lookOf(h), kJustCreated);
  SendMessageW(h, WM_CLOSE, 0, 0);

  const std::string wav = writeSweep("note.wav", 4.0);
  panel = openPanel(wav);
  h = panel->m_hWnd;
  wait(1);
  press(h, kPause);
  // The device still holds the paused sound, but resuming needs the file as well, so buttons, text
  // and device mode stay as they were.
  std::filesystem::remove(wav);
  press(h, kPlay);
  EXPECT_EQ(lookOf(h), paused("0/4"));
  EXPECT_EQ(deviceMode(playerDeviceId), static_cast<DWORD_PTR>(MCI_MODE_PAUSE));
}

TEST_F(PlayPanel, TheNewestPanelPointerIsLeftAsItIsWhenAPanelCloses) {
  CPlay* panel = openPanel(writeSweep("note.wav", 2.0));
  playPanel = panel;  // as the play command keeps it
  SendMessageW(panel->m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(playPanel, panel);
  // The close leaves the pointer set, so the test clears it to keep it from reaching later tests.
  playPanel = nullptr;
}

}  // namespace
}  // namespace dialogtest
