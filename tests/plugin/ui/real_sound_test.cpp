// A voice note recorded through the record dialog and played through the player panel on a
// real PulseAudio server (a null sink whose monitor is the default source), in real time.
// While the dialog records, another device plays a sweep into the sink; while the panel
// plays, another device records the sink. What the panel plays must sound like what the
// dialog recorded.
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "audio/wave_audio.h"
#include "dialog_test_support.h"
#include "mci_calls.h"
#include "mm/audio_backend.h"
#include "pulse_test_server.h"
#include "signal_match.h"
#include "text/utf.h"
#include "ui/clock.h"
#include "ui/play_panel.h"
#include "ui/record_wnd.h"

namespace dialogtest {
namespace {

class RealSound : public DialogTest {
 protected:
  static void SetUpTestSuite() { server_ = new mmtest::PulseTestServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    DialogTest::SetUp();
    if (server_->unavailable()) GTEST_SKIP() << *server_->unavailable();
    platform::Clock::instance().setVirtual(false);
    ASSERT_FALSE(platform::configureAudio(platform::AudioBackendKind::System).has_value());
  }

  static mmtest::PulseTestServer* server_;
};

mmtest::PulseTestServer* RealSound::server_ = nullptr;

TEST_F(RealSound, ANoteRecordedInTheDialogSoundsTheSameFromThePanel) {
  // Below 800 Hz the server's 48000 Hz sink costs little correlation (see the platform's tests).
  const std::string voice = folder_.path("voice.wav");
  mmtest::writeSound(voice, mmtest::sweep(8000, 1, 2.0, 200, 800), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  const mmtest::Sound spoken = mmtest::readSound(voice);

  MCIDEVICEID speaker = 0;
  CRecordWnd dialog;
  {
    // A new capture stream is heard a little late; the voice starts once it runs.
    Script script({{"~click 1003"},
                   {"~wait 0.3"},
                   look([&] {
                     ASSERT_MCI_OK(mmtest::openWave(voice, speaker));
                     ASSERT_MCI_OK(mmtest::play(speaker));
                   }),
                   {"~wait 2.7"},
                   {"~click 1004"},
                   look([&] { EXPECT_MCI(0, mmtest::simple(speaker, MCI_CLOSE)); }),
                   {"~close"}});
    dialog.DoModal();
    EXPECT_EQ(script.err.str(), "");
  }
  ASSERT_FALSE(dialog.wavePath.IsEmpty());
  EXPECT_TRUE(dialog.seconds == 2 || dialog.seconds == 3) << dialog.seconds;
  const std::string recordedPath = platform::toUtf8(dialog.wavePath.str());
  const mmtest::Sound recorded = mmtest::readSound(recordedPath);
  ASSERT_EQ(recorded.rate, 8000);

  // The sink runs at 48000 Hz, and the dialog's note begins at whatever phase of it the capture
  // met. Sounds are compared at the sink's rate, so that they line up to a sixth of a voice sample.
  constexpr int kFactor = 6;
  const std::vector<float> spokenFine = mmtest::upsample(spoken.samples, kFactor);
  const std::vector<float> recordedFine = mmtest::upsample(recorded.samples, kFactor);

  // Where the voice lies in the recording.
  const mmtest::Match voiceAt = mmtest::findPiece(recordedFine, 0, spokenFine, 0, 2000 * kFactor, kFactor);
  ASSERT_GE(voiceAt.offset, 0);
  ASSERT_GT(voiceAt.correlation, 0.95) << "the dialog recorded the voice";
  RecordProperty("recorded_correlation_percent", static_cast<int>(voiceAt.correlation * 100));
  const std::int64_t voiceFrames =
      std::min<std::int64_t>(std::ssize(spokenFine), std::ssize(recordedFine) - voiceAt.offset) - 80 * kFactor;
  ASSERT_GT(voiceFrames, 8000 * kFactor);

  MCIDEVICEID listener = 0;
  ASSERT_MCI_OK(mmtest::openWave("", listener));
  ASSERT_MCI_OK(mmtest::setMonoFormat(listener, 8000 * kFactor));
  ASSERT_MCI_OK(mmtest::record(listener));
  wait(0.3);
  CPlay* panel = openPanel(recordedPath);
  ASSERT_NE(panel, nullptr);
  HWND h = panel->m_hWnd;
  wait(static_cast<double>(recorded.frames()) / 8000.0 + 1.6);
  EXPECT_EQ(text(h, IDC_TIME_DISPLAY), "0") << "the panel stopped at the end";
  EXPECT_TRUE(enabled(h, IDC_PLAY_BUTTON));
  ASSERT_MCI_OK(mmtest::simple(listener, MCI_STOP));
  const std::string heardPath = folder_.path("heard.wav");
  ASSERT_MCI_OK(mmtest::save(listener, heardPath));
  EXPECT_MCI(0, mmtest::simple(listener, MCI_CLOSE));
  SendMessageW(h, WM_CLOSE, 0, 0);

  const mmtest::Sound heard = mmtest::readSound(heardPath);
  ASSERT_EQ(heard.rate, 8000 * kFactor);
  const mmtest::Match played =
      mmtest::findPiece(heard.samples, 0, recordedFine, voiceAt.offset, 2000 * kFactor, kFactor);
  ASSERT_GE(played.offset, 0);
  ASSERT_LE(played.offset + voiceFrames, heard.frames()) << "the whole note was played";
  const double similarity =
      mmtest::correlation(heard.samples, played.offset, recordedFine, voiceAt.offset, voiceFrames);
  EXPECT_GT(similarity, 0.95);
  RecordProperty("correlation_percent", static_cast<int>(similarity * 100));
}

// The server still answers but has no microphone: the device opens, the recording cannot
// start, and the dialog closes the device again instead of leaving it open.
TEST_F(RealSound, ARecordingThatCannotStartLeavesNoDeviceOpen) {
  ASSERT_EQ(std::system("pactl unload-module module-null-sink"), 0);
  CRecordWnd dialog;
  {
    Script script({{"~click 1003"},
                   look([&] {
                     EXPECT_TRUE(enabled(dialog.m_hWnd, 1003));
                     EXPECT_NE(recorderDeviceId, 0u) << "the device had opened";
                     EXPECT_MCI(MCIERR_INVALID_DEVICE_ID, mmtest::simple(recorderDeviceId, MCI_CLOSE));
                   }),
                   {"~close"}});
    dialog.DoModal();
    EXPECT_EQ(script.err.str(), "");
  }
  EXPECT_TRUE(dialog.wavePath.IsEmpty());
  EXPECT_EQ(std::system("pactl load-module module-null-sink sink_name=hostcad_test rate=48000 channels=2 >/dev/null"
                        " && pactl set-default-sink hostcad_test && pactl set-default-source hostcad_test.monitor"),
            0);
}

}  // namespace
}  // namespace dialogtest
