// The system backend against a real PulseAudio server with a null sink: what a device plays
// is recorded from the sink's monitor by another device. These tests run in real time.
#include <sndfile.h>

#include <chrono>
#include <thread>

#include "mci_calls.h"
#include "mm/audio_backend.h"
#include "pulse_test_server.h"
#include "signal_match.h"
#include "ui/clock.h"
#include "wav_files.h"

namespace mmtest {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

void sleepFor(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

double msBetween(SteadyClock::time_point a, SteadyClock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The server lives as long as the suite, while the backend is configured before and shut down
// after each test. Devices opened by one test therefore meet a fresh backend but the same server.
// When the server could not start, SetUp skips before it touches the clock or the backend.
class PulseServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new PulseTestServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (server_->unavailable()) GTEST_SKIP() << *server_->unavailable();
    // The tests sleep and measure in real time, so the platform clock has to run in real time too.
    platform::Clock::instance().setVirtual(false);
    ASSERT_FALSE(platform::configureAudio(platform::AudioBackendKind::System).has_value());
  }
  void TearDown() override { platform::shutdownAudio(); }

  // Polls until the device's mode is no longer mode, for at most limit.
  static void waitWhileMode(MCIDEVICEID id, DWORD_PTR mode, std::chrono::milliseconds limit) {
    // Running into the limit is not reported here, so callers check the mode afterwards. The limit
    // keeps a device that never changes its mode from hanging the test program.
    const auto deadline = SteadyClock::now() + limit;
    while (statusOf(id, MCI_STATUS_MODE) == mode && SteadyClock::now() < deadline) sleepFor(10ms);
  }

  static PulseTestServer* server_;
  TempFolder folder_;
};

PulseTestServer* PulseServerTest::server_ = nullptr;

// Captures run at the sink's own rate, six times the voice format's.
constexpr DWORD kCaptureRate = 48000;
constexpr int kFactor = 6;
constexpr std::int64_t kFramesPerMs = 48;

TEST_F(PulseServerTest, WhatIsPlayedReachesTheSinkWithPausesWherePositionSays) {
  // The server's sink runs at 48000 Hz. What comes back is captured at that rate and compared with
  // the sound at that rate, so that it lines up to the sample whatever phase the capture began at.
  const Sound sound = sweep(8000, 1, 2.0, 200, 800);
  const std::vector<float> reference = upsample(sound.samples, kFactor);
  const std::string played = folder_.path("played.wav");
  writeSound(played, sound, SF_FORMAT_WAV | SF_FORMAT_PCM_16);

  MCIDEVICEID recorder = 0;
  MCIDEVICEID player = 0;
  ASSERT_MCI_OK(openWave("", recorder));
  ASSERT_MCI_OK(setMonoFormat(recorder, kCaptureRate));
  ASSERT_MCI_OK(record(recorder));
  sleepFor(300ms);
  ASSERT_MCI_OK(openWave(played, player));
  EXPECT_EQ(statusOf(player, MCI_STATUS_LENGTH), 2000u);
  ASSERT_MCI_OK(play(player));
  sleepFor(800ms);
  ASSERT_MCI_OK(simple(player, MCI_PAUSE));
  const auto pausedAt = SteadyClock::now();
  const auto pausedPosition = static_cast<std::int64_t>(statusOf(player, MCI_STATUS_POSITION));
  EXPECT_EQ(statusOf(player, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_PAUSE));
  sleepFor(500ms);
  EXPECT_EQ(statusOf(player, MCI_STATUS_POSITION), static_cast<DWORD_PTR>(pausedPosition));
  const auto resumedAt = SteadyClock::now();
  ASSERT_MCI_OK(simple(player, MCI_RESUME));
  waitWhileMode(player, MCI_MODE_PLAY, 5s);
  EXPECT_EQ(statusOf(player, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_STOP));
  EXPECT_EQ(statusOf(player, MCI_STATUS_POSITION), 2000u);
  sleepFor(300ms);
  ASSERT_MCI_OK(simple(recorder, MCI_STOP));
  const std::string recorded = folder_.path("recorded.wav");
  ASSERT_MCI_OK(save(recorder, recorded));
  ASSERT_MCI_OK(simple(player, MCI_CLOSE));
  ASSERT_MCI_OK(simple(recorder, MCI_CLOSE));

  const Sound heard = readSound(recorded);
  ASSERT_EQ(heard.rate, kCaptureRate);
  const std::int64_t pauseFrame = pausedPosition * kFramesPerMs;
  ASSERT_GT(pauseFrame, 250 * kFramesPerMs);
  ASSERT_LT(pauseFrame, 1750 * kFramesPerMs);

  // The part before the pause, lined up by its first quarter second.
  const Match before = findPiece(heard.samples, 0, reference, 0, 250 * kFramesPerMs, kFactor);
  ASSERT_GE(before.offset, 0);
  const double beforePause = correlation(heard.samples, before.offset, reference, 0, pauseFrame - 10 * kFramesPerMs);
  EXPECT_GT(beforePause, 0.97);

  // The sound stopped where the position said, and stayed away as long as the pause.
  const Gap gap = findGap(heard.samples, before.offset, 10 * kFramesPerMs, 0.02f);
  ASSERT_GE(gap.begin, 0);
  const double stoppedAtMs = static_cast<double>(gap.begin - before.offset) / kFramesPerMs;
  EXPECT_NEAR(stoppedAtMs, static_cast<double>(pausedPosition), 20.0);
  const double gapMs = static_cast<double>(gap.end - gap.begin) / kFramesPerMs;
  EXPECT_NEAR(gapMs, msBetween(pausedAt, resumedAt), 30.0);

  // The part after the pause goes on from the paused position.
  const auto rest = static_cast<std::int64_t>(reference.size()) - pauseFrame;
  const Match after =
      findPiece(heard.samples, gap.end - 50 * kFramesPerMs, reference, pauseFrame, rest - 10 * kFramesPerMs, kFactor);
  EXPECT_NEAR(static_cast<double>(after.offset - gap.end), 0.0, 20.0 * kFramesPerMs);
  EXPECT_GT(after.correlation, 0.97);
  RecordProperty("correlation_before_pause_permille", static_cast<int>(beforePause * 1000));
  RecordProperty("correlation_after_pause_permille", static_cast<int>(after.correlation * 1000));
  RecordProperty("position_at_pause_ms", static_cast<int>(pausedPosition));
  RecordProperty("sound_stopped_at_ms", static_cast<int>(stoppedAtMs));
  RecordProperty("gap_ms", static_cast<int>(gapMs));
}

// This test stops the server that the whole suite shares, so it has to run after the others.
// unavailable() stays empty after stop(), and a later test would not be skipped.
TEST_F(PulseServerTest, AServerThatGoesAwayFailsTheDevicesWithoutHanging) {
  const std::string played = folder_.path("long.wav");
  writeSound(played, sweep(8000, 1, 10.0), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  MCIDEVICEID recorder = 0;
  MCIDEVICEID player = 0;
  ASSERT_MCI_OK(openWave("", recorder));
  ASSERT_MCI_OK(setVoiceFormat(recorder));
  ASSERT_MCI_OK(record(recorder));
  ASSERT_MCI_OK(openWave(played, player));
  ASSERT_MCI_OK(play(player));
  sleepFor(500ms);
  server_->stop();

  waitWhileMode(player, MCI_MODE_PLAY, 5s);
  EXPECT_EQ(statusOf(player, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_NOT_READY));
  EXPECT_EQ(statusOf(player, MCI_STATUS_READY), static_cast<DWORD_PTR>(FALSE));
  // Only about 500 ms of the 10 s were played, so this tells a device that failed midway from one
  // that jumped to the end. The length is still that of the whole file.
  EXPECT_LT(statusOf(player, MCI_STATUS_POSITION), 2000u);
  EXPECT_EQ(statusOf(player, MCI_STATUS_LENGTH), 10000u);
  waitWhileMode(recorder, MCI_MODE_RECORD, 5s);
  EXPECT_EQ(statusOf(recorder, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_NOT_READY));

  // What was recorded before the server went away can still be saved.
  EXPECT_MCI(0, simple(recorder, MCI_STOP));
  EXPECT_MCI(0, save(recorder, folder_.path("partial.wav")));
  EXPECT_GT(readSound(folder_.path("partial.wav")).frames(), 0);
  // A device that lost its server refuses to play, yet stopping and closing it still succeed, so a
  // caller can clean up in the usual way.
  EXPECT_MCI(MCIERR_DEVICE_NOT_READY, play(player));
  EXPECT_MCI(0, simple(player, MCI_STOP));
  EXPECT_MCI(0, simple(player, MCI_CLOSE));
  EXPECT_MCI(0, simple(recorder, MCI_CLOSE));
  MCIDEVICEID another = 0;
  EXPECT_MCI(MCIERR_DEVICE_NOT_READY, openWave("", another));
}

// A plain test without the fixture, since it needs no server. The variable set here replaces the
// one from PulseTestServer and stays set for the rest of the process.
TEST(NoSoundServerTest, OpenFailsAtOnceAndTheHostIsToldWhyOnce) {
  setenv("PULSE_SERVER", "unix:/nonexistent/hostcad/native", 1);
  platform::Clock::instance().setVirtual(false);
  ASSERT_FALSE(platform::configureAudio(platform::AudioBackendKind::System).has_value());
  std::vector<std::string> told;
  platform::setAudioUnavailableHandler([&told](const std::string& reason) { told.push_back(reason); });
  for (int attempt = 0; attempt < 3; ++attempt) {
    MCIDEVICEID id = 0;
    EXPECT_MCI(MCIERR_DEVICE_NOT_READY, openWave("", id));
  }
  // Three opens failed, but the handler ran once: the reason is not repeated for each attempt.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("--audio virtual"), std::string::npos) << told[0];
  ASSERT_TRUE(platform::audioUnavailableReason().has_value());
  // The handler holds a reference to the local told, so it is removed before told goes out of
  // scope.
  platform::setAudioUnavailableHandler(nullptr);
}

}  // namespace
}  // namespace mmtest
