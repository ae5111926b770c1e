// The plug-in's player and recorder devices and its temporary audio files, on the virtual
// backend in virtual time.
#include "audio/wave_audio.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "mci_calls.h"
#include "mm/audio_backend.h"
#include "text/utf.h"
#include "ui/clock.h"
#include "wav_files.h"

namespace {

using mmtest::readWaveHeader;
using mmtest::sweep;

// Puts the process-wide state these tests share into a known condition: the clock, TMPDIR, the
// audio backend and the plug-in's device ids and last errors. Time moves only through advance(),
// so positions and lengths can be checked to the millisecond.
class WaveAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::instance().setVirtual(true);
    if (const char* tmpdir = std::getenv("TMPDIR")) savedTmpdir_ = tmpdir;
    // Points temporary files into folder_, which is where the test of makeTempAudioPath expects to
    // find them.
    setenv("TMPDIR", folder_.path("").c_str(), 1);
    mic_ = folder_.path("voice.wav");
    // Ten seconds of microphone input outlast the longest recording made here, 3.4 seconds.
    mmtest::writeSound(mic_, sweep(8000, 1, 10.0), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_FALSE(platform::configureAudio(platform::AudioBackendKind::Virtual, mic_, "").has_value());
    // The module-wide state starts afresh with every load of the module.
    playerDeviceId = 0;
    playerLastError = 0;
    recorderDeviceId = 0;
    recorderLastError = 0;
  }
  void TearDown() override {
    platform::shutdownAudio();
    // An empty savedTmpdir_ stands for a variable that was not set, so it is removed rather than
    // set to an empty text.
    if (savedTmpdir_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", savedTmpdir_.c_str(), 1);
    }
  }

  static void advance(std::int64_t ms) { platform::Clock::instance().advance(ms); }
  std::u16string wide(const std::string& path) const { return platform::fromUtf8(path); }
  std::u16string writeSweep(const std::string& name, double seconds) {
    const std::string path = folder_.path(name);
    mmtest::writeSound(path, sweep(8000, 1, seconds), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    return wide(path);
  }

  mmtest::TempFolder folder_;
  std::string mic_;
  std::string savedTmpdir_;
};

// With both ids at zero no device is addressed, so each call has to return false and the two
// checked errors name the invalid id.
TEST_F(WaveAudioTest, EveryOperationFailsBeforeAnyOpen) {
  int seconds = -1;
  EXPECT_FALSE(playerPlay());
  EXPECT_EQ(playerLastError, static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));
  EXPECT_FALSE(playerPause());
  EXPECT_FALSE(playerResume());
  EXPECT_FALSE(playerStop());
  EXPECT_FALSE(playerPositionSeconds(seconds));
  EXPECT_FALSE(playerLengthSeconds(seconds));
  EXPECT_FALSE(playerClose());
  EXPECT_FALSE(recorderStart());
  EXPECT_EQ(recorderLastError, static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));
  EXPECT_FALSE(recorderStop());
  EXPECT_FALSE(recorderSave(wide(folder_.path("x.wav")).c_str()));
  EXPECT_FALSE(recorderLengthSeconds(seconds));
  EXPECT_FALSE(recorderClose());
}

TEST_F(WaveAudioTest, AMissingFileSendsNoCommandAndANonWavFileKeepsItsError) {
  ASSERT_FALSE(playerPlay());  // leaves a known error behind
  EXPECT_FALSE(playerOpen(wide(folder_.path("missing.wav")).c_str()));
  EXPECT_EQ(playerLastError, static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID))
      << platform::mm::mciErrorName(playerLastError);
  EXPECT_EQ(playerDeviceId, 0u);

  std::ofstream(folder_.path("notes.wav")) << "not a sound at all";
  EXPECT_FALSE(playerOpen(wide(folder_.path("notes.wav")).c_str()));
  EXPECT_EQ(playerLastError, static_cast<MCIERROR>(MCIERR_INVALID_FILE)) << platform::mm::mciErrorName(playerLastError);
  EXPECT_EQ(playerDeviceId, 0u);
}

TEST_F(WaveAudioTest, ASoundOf2point9SecondsIsTwoSecondsLongAndAtTwoForItsLastPart) {
  ASSERT_TRUE(playerOpen(writeSweep("short.wav", 2.9).c_str()));
  int length = -1;
  ASSERT_TRUE(playerLengthSeconds(length));
  // Whole seconds are cut, not rounded: 2.9 gives 2.
  EXPECT_EQ(length, 2);
  ASSERT_TRUE(playerPlay());
  int position = -1;
  // One millisecond short of two seconds still reads 1.
  advance(1999);
  ASSERT_TRUE(playerPositionSeconds(position));
  EXPECT_EQ(position, 1);
  for (int ms = 2000; ms < 2900; ms += 100) {
    // The first pass adds the one millisecond missing from 1999 and later passes add 100, so ms
    // equals the virtual time played, up to 2800.
    advance(ms == 2000 ? 1 : 100);
    ASSERT_TRUE(playerPositionSeconds(position));
    EXPECT_EQ(position, 2) << "at " << ms << " ms";
  }
  // Now 3300 ms have passed, beyond the end at 2900. The position stays at the end, which reads 2.
  advance(500);
  ASSERT_TRUE(playerPositionSeconds(position));
  EXPECT_EQ(position, 2);
  EXPECT_TRUE(playerStop());
  EXPECT_TRUE(playerClose());
}

TEST_F(WaveAudioTest, PauseThenResumeContinuesFromThePausedPosition) {
  ASSERT_TRUE(playerOpen(writeSweep("sweep.wav", 5.0).c_str()));
  ASSERT_TRUE(playerPlay());
  advance(1500);
  ASSERT_TRUE(playerPause());
  // Time spent paused must not count: the position stays at 1500 ms and reads 1, where a running
  // device would be at 4500 ms and read 4.
  advance(3000);
  int position = -1;
  ASSERT_TRUE(playerPositionSeconds(position));
  EXPECT_EQ(position, 1);
  ASSERT_TRUE(playerResume());
  // 1500 + 600 = 2100 ms, which reads 2. A restart from the beginning would read 0.
  advance(600);
  ASSERT_TRUE(playerPositionSeconds(position));
  EXPECT_EQ(position, 2);
  // 4100 ms, still inside the five seconds of sound.
  advance(2000);
  ASSERT_TRUE(playerPositionSeconds(position));
  EXPECT_EQ(position, 4);
}

TEST_F(WaveAudioTest, TheRecordedLengthPolledEveryHalfSecondCountsUp) {
  ASSERT_TRUE(recorderOpen());
  ASSERT_TRUE(recorderStart());
  std::vector<int> counts;
  // Each poll comes before its advance, so the lengths are read at 0, 500, 1000, 1500, 2000 and
  // 2500 ms and cut to 0, 0, 1, 1, 2, 2.
  for (int poll = 0; poll < 6; ++poll) {
    int seconds = -1;
    EXPECT_TRUE(recorderLengthSeconds(seconds));
    counts.push_back(seconds);
    advance(500);
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 1, 2, 2}));
  EXPECT_TRUE(recorderStop());
  EXPECT_TRUE(recorderClose());
}

TEST_F(WaveAudioTest, TwoTemporaryNamesDifferCarryThePrefixAndBothFilesExistEmpty) {
  WCHAR first[512] = {};
  WCHAR second[512] = {};
  makeTempAudioPath(first);
  // The first file is already on disk when the second name is made, so the second call has to pick
  // another.
  makeTempAudioPath(second);
  const std::string a = platform::toUtf8(first);
  const std::string b = platform::toUtf8(second);
  EXPECT_NE(a, b);
  for (const std::string& name : {a, b}) {
    SCOPED_TRACE(name);
    const std::filesystem::path path(name);
    EXPECT_EQ(path.parent_path(), std::filesystem::path(folder_.path("")).parent_path());
    EXPECT_EQ(path.filename().string().rfind("QZT", 0), 0u);
    EXPECT_EQ(path.extension().string(), ".TMP");
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
  }
}

TEST_F(WaveAudioTest, ASavedRecordingIsVoiceFormatAndPlaysBackWithItsLength) {
  WCHAR path[512] = {};
  // Creates the file as well, so the save below writes over an existing empty one.
  makeTempAudioPath(path);
  ASSERT_TRUE(recorderOpen());
  ASSERT_TRUE(recorderStart());
  advance(3400);
  ASSERT_TRUE(recorderStop());
  ASSERT_TRUE(recorderSave(path));
  ASSERT_TRUE(recorderClose());

  const mmtest::WaveHeader header = readWaveHeader(platform::toUtf8(path));
  EXPECT_EQ(header.formatTag, 1);
  EXPECT_EQ(header.channels, 1);
  EXPECT_EQ(header.samplesPerSec, 8000u);
  EXPECT_EQ(header.avgBytesPerSec, 16000u);
  EXPECT_EQ(header.blockAlign, 2);
  EXPECT_EQ(header.bitsPerSample, 16);
  // 3400 ms at 8 samples per millisecond and 2 bytes per sample make 54400 bytes, with no rounding
  // to whole buffers.
  EXPECT_EQ(header.dataBytes, 3400u * 16);

  ASSERT_TRUE(playerOpen(path));
  int length = -1;
  ASSERT_TRUE(playerLengthSeconds(length));
  EXPECT_EQ(length, 3);
  ASSERT_TRUE(playerPlay());
  // Plays exactly to the end of the 3.4 seconds, where the position reads 3 like the length.
  advance(3400);
  int position = -1;
  ASSERT_TRUE(playerPositionSeconds(position));
  EXPECT_EQ(position, 3);
}

TEST_F(WaveAudioTest, SavingIntoAMissingFolderFails) {
  ASSERT_TRUE(recorderOpen());
  ASSERT_TRUE(recorderStart());
  advance(500);
  ASSERT_TRUE(recorderStop());
  // Nothing creates the folder "missing", so the file cannot be written. The device survives the
  // failed save, as the close below shows.
  EXPECT_FALSE(recorderSave(wide(folder_.path("missing/note.wav")).c_str()));
  EXPECT_EQ(recorderLastError, static_cast<MCIERROR>(MCIERR_FILE_NOT_SAVED));
  EXPECT_TRUE(recorderClose());
}

TEST_F(WaveAudioTest, ARecordingAndAPlaybackAreOpenTogether) {
  ASSERT_TRUE(recorderOpen());
  ASSERT_TRUE(recorderStart());
  ASSERT_TRUE(playerOpen(writeSweep("sweep.wav", 3.0).c_str()));
  ASSERT_TRUE(playerPlay());
  EXPECT_NE(playerDeviceId, recorderDeviceId);
  // Both devices run on the one virtual clock, so a single advance moves the recording and the
  // playback by two seconds each.
  advance(2000);
  int recorded = -1;
  int played = -1;
  ASSERT_TRUE(recorderLengthSeconds(recorded));
  ASSERT_TRUE(playerPositionSeconds(played));
  EXPECT_EQ(recorded, 2);
  EXPECT_EQ(played, 2);
  EXPECT_TRUE(playerStop());
  EXPECT_TRUE(playerClose());
  // The recorder still answers after the player was closed.
  ASSERT_TRUE(recorderLengthSeconds(recorded));
  EXPECT_TRUE(recorderStop());
  EXPECT_TRUE(recorderClose());
}

TEST_F(WaveAudioTest, AnOpenClosesTheDeviceStillOpenUnderTheKeptIdAndKeepsTheIdAfterClose) {
  const std::u16string sound = writeSweep("sweep.wav", 3.0);
  ASSERT_TRUE(playerOpen(sound.c_str()));
  // Kept so that the replaced device can be asked directly once playerDeviceId has changed.
  const MCIDEVICEID first = playerDeviceId;
  ASSERT_TRUE(playerPlay());
  ASSERT_TRUE(playerOpen(sound.c_str()));
  EXPECT_NE(playerDeviceId, first);
  DWORD_PTR mode = 0;
  // Asks the device by its old id, past the player functions: it was really closed and not just
  // forgotten.
  EXPECT_MCI(MCIERR_INVALID_DEVICE_ID, mmtest::status(first, MCI_STATUS_MODE, mode));

  // Close keeps the id; the next command to it fails.
  const MCIDEVICEID second = playerDeviceId;
  ASSERT_TRUE(playerClose());
  // A non-zero id therefore does not mean an open device; callers have to look at the result of
  // the command.
  EXPECT_EQ(playerDeviceId, second);
  EXPECT_FALSE(playerPlay());
  EXPECT_EQ(playerLastError, static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));

  // A failed open leaves the kept device open.
  ASSERT_TRUE(playerOpen(sound.c_str()));
  const MCIDEVICEID third = playerDeviceId;
  std::ofstream(folder_.path("text.wav")) << "text";
  EXPECT_FALSE(playerOpen(wide(folder_.path("text.wav")).c_str()));
  EXPECT_EQ(playerDeviceId, third);
  // Playing works because the kept id still names the device opened before the failed attempt.
  EXPECT_TRUE(playerPlay());

  // The recorder does the same.
  ASSERT_TRUE(recorderOpen());
  const MCIDEVICEID recorder = recorderDeviceId;
  ASSERT_TRUE(recorderStart());
  // The open comes while the first device is still recording, and closes it without a stop.
  ASSERT_TRUE(recorderOpen());
  EXPECT_NE(recorderDeviceId, recorder);
  EXPECT_MCI(MCIERR_INVALID_DEVICE_ID, mmtest::status(recorder, MCI_STATUS_MODE, mode));
}

}  // namespace
