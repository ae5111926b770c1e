// Recording into new waveforms in virtual time, from a microphone fed by a WAV file.
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "virtual_audio.h"

namespace mmtest {
namespace {

// Fixture whose microphone is a known sweep: six seconds of mono at 8000 samples per second, 48000
// samples in all. Tests compare recordings with it sample by sample, which also shows at which
// point of the microphone's stream a recording began.
class RecordingTest : public VirtualAudioTest {
 protected:
  void SetUp() override {
    VirtualAudioTest::SetUp();
    voice_ = sweep(8000, 1, 6.0);
    // The file holds 16-bit samples while voice_ keeps floats, so a recording can differ from
    // voice_ by rounding; kQuantum allows for that.
    useVirtualAudio(writeWav("voice.wav", voice_, SF_FORMAT_WAV | SF_FORMAT_PCM_16), "");
  }

  // Opens a new waveform in the voice-note format and records for ms milliseconds.
  MCIDEVICEID recordFor(std::int64_t ms) {
    MCIDEVICEID id = 0;
    // These checks are of the EXPECT kind because gtest's fatal assertions need a function that
    // returns void. A failed step therefore does not stop the ones after it.
    EXPECT_MCI(0, openWave("", id));
    EXPECT_MCI(0, setVoiceFormat(id));
    EXPECT_MCI(0, record(id));
    advance(ms);
    EXPECT_MCI(0, simple(id, MCI_STOP));
    // The device is stopped but still open, so the caller can save what it holds.
    return id;
  }

  // The reference for every comparison: index i is the i-th sample the microphone delivers.
  Sound voice_;
};

// Two steps of a 16-bit sample (2 / 32768), which leaves room for rounding when the microphone
// file is written and again when the recording is stored.
constexpr float kQuantum = 1.0f / 16384;

TEST_F(RecordingTest, RecordedLengthPolledEveryHalfSecondCountsWholeSeconds) {
  MCIDEVICEID id = 0;
  ASSERT_MCI_OK(openWave("", id));
  ASSERT_MCI_OK(setVoiceFormat(id));
  ASSERT_MCI_OK(record(id));
  EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_RECORD));
  std::vector<DWORD_PTR> seconds;
  // The polls fall at 0, 500, 1000 and so on up to 3000 ms. Integer division drops the fraction,
  // so 1500 ms counts as 1; each second shows up twice, except 3, which only the last poll
  // reaches.
  for (int poll = 0; poll < 7; ++poll) {
    seconds.push_back(statusOf(id, MCI_STATUS_LENGTH) / 1000);
    advance(500);
  }
  EXPECT_EQ(seconds, (std::vector<DWORD_PTR>{0, 0, 1, 1, 2, 2, 3}));
  // Virtual time moves only through advance(), so the two queries see the same moment, 3500 ms,
  // and can be compared exactly.
  EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), statusOf(id, MCI_STATUS_LENGTH));
}

TEST_F(RecordingTest, ASavedRecordingIsVoiceFormatPcmAndPlaysBackWithItsLength) {
  const MCIDEVICEID id = recordFor(3200);
  EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_STOP));
  advance(1000);  // time after the stop is not recorded
  const std::string path = folder_.path("note.wav");
  ASSERT_MCI_OK(save(id, path));
  ASSERT_MCI_OK(simple(id, MCI_CLOSE));

  const WaveHeader header = readWaveHeader(path);
  EXPECT_EQ(header.formatTag, 1);
  EXPECT_EQ(header.channels, 1);
  EXPECT_EQ(header.samplesPerSec, 8000u);
  EXPECT_EQ(header.avgBytesPerSec, 16000u);
  EXPECT_EQ(header.blockAlign, 2);
  EXPECT_EQ(header.bitsPerSample, 16);
  EXPECT_EQ(header.dataBytes, 3200u * 16);

  // What was recorded is what the microphone heard.
  const Sound note = readSound(path);
  ASSERT_EQ(note.frames(), 25600);
  for (std::int64_t i = 0; i < note.frames(); ++i) ASSERT_NEAR(note.samples[i], voice_.samples[i], kQuantum) << i;

  MCIDEVICEID player = 0;
  ASSERT_MCI_OK(openWave(path, player));
  EXPECT_EQ(statusOf(player, MCI_STATUS_LENGTH) / 1000, 3u);
  ASSERT_MCI_OK(play(player, MCI_WAIT));
  EXPECT_EQ(statusOf(player, MCI_STATUS_POSITION), 3200u);
}

TEST_F(RecordingTest, EachRecordingContinuesTheMicrophoneWhereTheLastStopped) {
  const MCIDEVICEID first = recordFor(1000);
  advance(2000);  // the microphone rests while nothing records
  // The microphone's file moves on only while something records. This recording therefore starts
  // at sample 8000, not at 24000, where it would be if the two idle seconds had counted.
  const MCIDEVICEID second = recordFor(1000);
  ASSERT_MCI_OK(save(first, folder_.path("first.wav")));
  ASSERT_MCI_OK(save(second, folder_.path("second.wav")));
  const Sound a = readSound(folder_.path("first.wav"));
  const Sound b = readSound(folder_.path("second.wav"));
  ASSERT_EQ(a.frames(), 8000);
  ASSERT_EQ(b.frames(), 8000);
  for (std::int64_t i = 0; i < 8000; ++i) {
    ASSERT_NEAR(a.samples[i], voice_.samples[i], kQuantum) << i;
    ASSERT_NEAR(b.samples[i], voice_.samples[8000 + i], kQuantum) << i;
  }
}

TEST_F(RecordingTest, PastTheEndOfTheMicrophoneFileAndWithoutOneTheMicIsSilent) {
  // One second longer than the six-second sweep: samples 48000 to 55999 have no source. They are
  // compared with zero exactly, since silence needs no allowance for rounding.
  const MCIDEVICEID id = recordFor(7000);
  ASSERT_MCI_OK(save(id, folder_.path("long.wav")));
  const Sound long_ = readSound(folder_.path("long.wav"));
  ASSERT_EQ(long_.frames(), 56000);
  for (std::int64_t i = 48000; i < 56000; ++i) ASSERT_EQ(long_.samples[i], 0.0f) << i;

  // Replaces the audio that SetUp() arranged, for the rest of this test.
  useVirtualAudio("", "");
  const MCIDEVICEID quiet = recordFor(500);
  ASSERT_MCI_OK(save(quiet, folder_.path("quiet.wav")));
  const Sound silent = readSound(folder_.path("quiet.wav"));
  ASSERT_EQ(silent.frames(), 4000);
  for (const float sample : silent.samples) ASSERT_EQ(sample, 0.0f);
}

TEST_F(RecordingTest, PausedRecordingLeavesNoGap) {
  MCIDEVICEID id = 0;
  ASSERT_MCI_OK(openWave("", id));
  ASSERT_MCI_OK(setVoiceFormat(id));
  ASSERT_MCI_OK(record(id));
  advance(500);
  ASSERT_MCI_OK(simple(id, MCI_PAUSE));
  EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_PAUSE));
  // Time in the pause adds nothing to the length, which stays at the 500 ms recorded before it.
  advance(700);
  EXPECT_EQ(statusOf(id, MCI_STATUS_LENGTH), 500u);
  ASSERT_MCI_OK(simple(id, MCI_RESUME));
  advance(500);
  ASSERT_MCI_OK(simple(id, MCI_STOP));
  ASSERT_MCI_OK(save(id, folder_.path("paused.wav")));
  const Sound note = readSound(folder_.path("paused.wav"));
  ASSERT_EQ(note.frames(), 8000);
  // The second half goes on at sweep sample 4000, right after the first. This fails if the pause
  // left silence in the file, and also if the microphone ran on during it.
  for (std::int64_t i = 0; i < 8000; ++i) ASSERT_NEAR(note.samples[i], voice_.samples[i], kQuantum) << i;
}

TEST_F(RecordingTest, TheWaveFormatIsCheckedAndARefusedOneLeavesTheDefault) {
  struct Refusal {
    const char* what;
    WORD tag;
    WORD channels;
    DWORD rate;
    DWORD bytesPerSecond;
    WORD align;
    WORD bits;
  };
  const Refusal refusals[] = {
      {"not PCM", 2, 1, 8000, 16000, 2, 16},         {"block alignment", 1, 1, 8000, 16000, 3, 16},
      {"bytes per second", 1, 1, 8000, 8000, 2, 16}, {"sample width", 1, 1, 8000, 12000, 2, 12},
      {"no channels", 1, 0, 8000, 0, 0, 16},
  };
  MCIDEVICEID id = 0;
  ASSERT_MCI_OK(openWave("", id));
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    MCI_WAVE_SET_PARMS parameters{};
    parameters.wFormatTag = refusal.tag;
    parameters.nChannels = refusal.channels;
    parameters.nSamplesPerSec = refusal.rate;
    parameters.nAvgBytesPerSec = refusal.bytesPerSecond;
    parameters.nBlockAlign = refusal.align;
    parameters.wBitsPerSample = refusal.bits;
    EXPECT_MCI(MCIERR_OUTOFRANGE, mciSendCommandW(id, MCI_SET, 0x3F0000, reinterpret_cast<DWORD_PTR>(&parameters)));
  }
  // Recording goes ahead in the default format: 8-bit mono at 11025 samples per second.
  ASSERT_MCI_OK(record(id));
  EXPECT_MCI(MCIERR_NONAPPLICABLE_FUNCTION, setVoiceFormat(id));
  advance(1000);
  ASSERT_MCI_OK(simple(id, MCI_STOP));
  EXPECT_MCI(MCIERR_NONAPPLICABLE_FUNCTION, setVoiceFormat(id));
  ASSERT_MCI_OK(save(id, folder_.path("default.wav")));
  const WaveHeader header = readWaveHeader(folder_.path("default.wav"));
  EXPECT_EQ(header.samplesPerSec, 11025u);
  EXPECT_EQ(header.bitsPerSample, 8);
  EXPECT_EQ(header.channels, 1);
  EXPECT_EQ(header.dataBytes, 11025u);
}

TEST_F(RecordingTest, SavingWhereNoFileCanBeWrittenFails) {
  const MCIDEVICEID id = recordFor(500);
  // Saving does not create the folder that is missing from the path.
  EXPECT_MCI(MCIERR_FILE_NOT_SAVED, save(id, folder_.path("missing/note.wav")));
  EXPECT_MCI(MCIERR_FILE_NOT_SAVED, save(id, folder_.path("")));  // the folder itself
  MCI_SAVE_PARMSW parameters{};
  parameters.lpfilename = u"note.wav";
  // A name is filled in, but the flags hold only MCI_WAIT. Without MCI_SAVE_FILE the name does not
  // count as given.
  EXPECT_MCI(MCIERR_FILENAME_REQUIRED,
             mciSendCommandW(id, MCI_SAVE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parameters)));
}

TEST_F(RecordingTest, SavingNeverWritesThroughALinkAndKeepsTheFilePrivate) {
  const MCIDEVICEID id = recordFor(500);
  const std::string victim = folder_.path("victim.txt");
  { std::ofstream(victim) << "keep"; }
  std::filesystem::create_symlink(victim, folder_.path("link.wav"));
  std::filesystem::create_symlink(folder_.path("not-there"), folder_.path("dangling.wav"));
  EXPECT_MCI(MCIERR_FILE_NOT_SAVED, save(id, folder_.path("link.wav")));
  EXPECT_MCI(MCIERR_FILE_NOT_SAVED, save(id, folder_.path("dangling.wav")));
  std::ifstream in(victim);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "keep");
  EXPECT_FALSE(std::filesystem::exists(folder_.path("not-there")));

  // A longer file saved over is cut to the new recording.
  { std::ofstream(folder_.path("note.wav")) << std::string(100000, 'x'); }
  ASSERT_MCI_OK(save(id, folder_.path("note.wav")));
  EXPECT_EQ(readWaveHeader(folder_.path("note.wav")).dataBytes, 8000u);
  EXPECT_EQ(std::filesystem::file_size(folder_.path("note.wav")), 8044u);
  ASSERT_MCI_OK(save(id, folder_.path("fresh.wav")));
  EXPECT_EQ(std::filesystem::status(folder_.path("fresh.wav")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(RecordingTest, ARecordingAndAPlaybackRunTogether) {
  const std::string speaker = folder_.path("speaker.wav");
  // The same file feeds the microphone and is played below, while the speaker's output is
  // collected in a second file.
  useVirtualAudio(folder_.path("voice.wav"), speaker);
  MCIDEVICEID recorder = 0;
  MCIDEVICEID player = 0;
  ASSERT_MCI_OK(openWave("", recorder));
  ASSERT_MCI_OK(openWave(folder_.path("voice.wav"), player));
  EXPECT_NE(recorder, player);
  ASSERT_MCI_OK(setVoiceFormat(recorder));
  ASSERT_MCI_OK(record(recorder));
  ASSERT_MCI_OK(play(player));
  advance(1500);
  ASSERT_MCI_OK(simple(player, MCI_CLOSE));
  advance(500);
  EXPECT_EQ(statusOf(recorder, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_RECORD));
  // Closing the player at 1500 ms leaves the recorder running: 1500 + 500 ms are recorded.
  EXPECT_EQ(statusOf(recorder, MCI_STATUS_LENGTH), 2000u);
  DWORD_PTR mode = 0;
  EXPECT_MCI(MCIERR_INVALID_DEVICE_ID, status(player, MCI_STATUS_MODE, mode));
  // The speaker file is read only after the audio has been shut down; keep this order.
  platform::shutdownAudio();
  // 12000 frames are the 1500 ms of playback at 8000 per second; the last 500 ms, when only the
  // recorder ran, add nothing.
  EXPECT_EQ(readSound(speaker).frames(), 12000);
}

}  // namespace
}  // namespace mmtest
