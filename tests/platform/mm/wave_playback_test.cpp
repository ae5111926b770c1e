// Playing WAV files through waveaudio devices in virtual time.
#include <sndfile.h>

#include <cmath>

#include "virtual_audio.h"

namespace mmtest {
namespace {

using PlaybackTest = VirtualAudioTest;

constexpr int kPcm16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

// One row of the table below; the name serves as both file name and failure trace.
struct Encoding {
  const char* name;
  int format;
  int rate;
  int channels;
};

TEST_F(PlaybackTest, EveryEncodingThatLibsndfileReadsPlaysToItsEnd) {
  const Encoding encodings[] = {
      {"u8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 1},
      {"s16", kPcm16, 8000, 1},
      {"s24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 96000, 2},
      {"s32", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 44100, 2},
      {"float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 6},
      {"ulaw", SF_FORMAT_WAV | SF_FORMAT_ULAW, 8000, 1},
      {"alaw", SF_FORMAT_WAV | SF_FORMAT_ALAW, 8000, 2},
      {"ima", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1},
      {"msadpcm", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 16000, 2},
      {"wavex", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 32000, 4},
  };
  for (const Encoding& encoding : encodings) {
    SCOPED_TRACE(encoding.name);
    const Sound sound = sweep(encoding.rate, encoding.channels, 1.5);
    const std::string path = writeWav(std::string(encoding.name) + ".wav", sound, encoding.format);
    // The file is read back because block codecs such as ADPCM can store more frames than were
    // written, filling up the last block. The expected length has to come from what is really in
    // the file.
    const Sound stored = readSound(path);
    MCIDEVICEID id = 0;
    ASSERT_MCI_OK(openWave(path, id));
    const DWORD_PTR length = statusOf(id, MCI_STATUS_LENGTH);
    // The division drops the fraction: 1.5 s at 11025 Hz are 16537 frames, or 1499.95 ms, reported
    // as 1499.
    EXPECT_EQ(length, static_cast<DWORD_PTR>(stored.frames() * 1000 / stored.rate));
    EXPECT_MCI(0, play(id));
    EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_PLAY));
    // The extra millisecond covers the fraction dropped from the length. At 1499 ms the 11025 Hz
    // sound would still have a few frames to play.
    advance(static_cast<std::int64_t>(length) + 1);
    EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_STOP));
    EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), length);
    EXPECT_MCI(0, simple(id, MCI_CLOSE));
  }
}

TEST_F(PlaybackTest, LengthAndPositionCountWholeMillisecondsAndTruncateToSeconds) {
  MCIDEVICEID id = 0;
  ASSERT_MCI_OK(openWave(writeWav("short.wav", sweep(8000, 1, 2.9), kPcm16), id));
  EXPECT_EQ(statusOf(id, MCI_STATUS_LENGTH) / 1000, 2u);
  EXPECT_EQ(statusOf(id, MCI_STATUS_LENGTH), 2900u);
  EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), 0u);
  ASSERT_MCI_OK(play(id));
  // The loop ends at 2800 ms, while the device is still playing. The last step is checked
  // separately because the mode changes exactly at 2900.
  for (std::int64_t t = 100; t < 2900; t += 100) {
    advance(100);
    SCOPED_TRACE(t);
    EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), static_cast<DWORD_PTR>(t));
    // Whole seconds are truncated, not rounded, so 1900 ms still counts as 1.
    EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION) / 1000, static_cast<DWORD_PTR>(t / 1000));
    EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_PLAY));
  }
  advance(100);
  EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), 2900u);
  EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_STOP));
}

TEST_F(PlaybackTest, PauseThenResumeContinuesFromThePausedPosition) {
  const std::string speaker = folder_.path("speaker.wav");
  // SetUp configured the backend without a speaker file, so it is configured again with one before
  // any device is opened.
  useVirtualAudio("", speaker);
  const Sound sound = sweep(8000, 1, 2.0);
  MCIDEVICEID id = 0;
  ASSERT_MCI_OK(openWave(writeWav("sweep.wav", sound, kPcm16), id));
  ASSERT_MCI_OK(play(id));
  advance(700);
  ASSERT_MCI_OK(simple(id, MCI_PAUSE));
  EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_PAUSE));
  EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), 700u);
  advance(500);
  EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), 700u);
  EXPECT_MCI(0, simple(id, MCI_PAUSE));  // pausing again changes nothing
  ASSERT_MCI_OK(simple(id, MCI_RESUME));
  EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_PLAY));
  advance(300);
  EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), 1000u);
  // 700 + 300 + 1000 ms add up to the whole 2 s; the 500 ms spent paused do not count as playing
  // time.
  advance(1000);
  EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_STOP));
  // The backend is shut down before the speaker file is read, so that the file is finished.
  // TearDown shuts it down a second time, which has to be harmless.
  platform::shutdownAudio();

  // The speaker heard the first 0.7 s, half a second of silence, then the rest.
  const Sound heard = readSound(speaker);
  ASSERT_EQ(heard.rate, 8000);
  ASSERT_EQ(heard.channels, 1);
  // At 8 frames per millisecond the pause at 700 ms starts at frame 5600, and its 500 ms are 4000
  // frames. The speaker file should hold 16000 + 4000 = 20000 frames.
  const std::int64_t pauseStart = 5600;
  const std::int64_t pauseFrames = 4000;
  ASSERT_EQ(heard.frames(), sound.frames() + pauseFrames);
  // Two steps of a 16-bit sample, which leaves room for rounding when the sound is stored and when
  // the speaker file is written.
  constexpr float kQuantum = 1.0f / 16384;
  for (std::int64_t i = 0; i < heard.frames(); ++i) {
    // After the pause everything is shifted by its length: heard frame 9600 is the sound's frame
    // 5600, the first one not yet played at the pause.
    const float expected = i < pauseStart                 ? sound.samples[i]
                           : i < pauseStart + pauseFrames ? 0.0f
                                                          : sound.samples[i - pauseFrames];
    ASSERT_NEAR(heard.samples[i], expected, kQuantum) << "at frame " << i;
  }
}

TEST_F(PlaybackTest, StopKeepsThePositionAndPlayGoesOnFromIt) {
  MCIDEVICEID id = 0;
  ASSERT_MCI_OK(openWave(writeWav("sweep.wav", sweep(8000, 1, 2.0), kPcm16), id));
  ASSERT_MCI_OK(play(id));
  advance(400);
  ASSERT_MCI_OK(simple(id, MCI_STOP));
  // Time that passes while the device is stopped must not move the position. The second play gives
  // no start, so it goes on from 400 and reaches 500 after 100 ms.
  advance(400);
  EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_STOP));
  EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), 400u);
  ASSERT_MCI_OK(play(id));
  advance(100);
  EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), 500u);
}

TEST_F(PlaybackTest, PlayWithARangeAndPlayThatWaits) {
  MCIDEVICEID id = 0;
  ASSERT_MCI_OK(openWave(writeWav("sweep.wav", sweep(8000, 1, 2.0), kPcm16), id));
  ASSERT_MCI_OK(playRange(id, MCI_FROM | MCI_TO, 500, 1500));
  // The range is 1000 ms long, so the device still plays after 999 ms and stops with the next one,
  // at the end of the range rather than of the file.
  advance(999);
  EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_PLAY));
  advance(1);
  EXPECT_EQ(statusOf(id, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_STOP));
  EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), 1500u);

  // Waiting lets virtual time pass until the sound has been heard.
  const std::int64_t before = platform::Clock::instance().nowMs();
  // Without MCI_TO the last argument is not a limit and the sound plays to its end. MCI_FROM takes
  // the device back from 1500 to 0, so the wait lasts the full 2000 ms. No advance() is needed,
  // since the waiting call moves the clock itself.
  ASSERT_MCI_OK(playRange(id, MCI_FROM | MCI_WAIT, 0, 0));
  EXPECT_EQ(platform::Clock::instance().nowMs() - before, 2000);
  EXPECT_EQ(statusOf(id, MCI_STATUS_POSITION), 2000u);

  // 2001 is one millisecond past the end. A range that ends before it starts is refused with the
  // same error.
  EXPECT_MCI(MCIERR_OUTOFRANGE, playRange(id, MCI_FROM, 2001, 0));
  EXPECT_MCI(MCIERR_OUTOFRANGE, playRange(id, MCI_FROM | MCI_TO, 1500, 500));
}

TEST_F(PlaybackTest, TheSpeakerTakesTheFormatOfTheFirstSoundAndMixes) {
  const std::string speaker = folder_.path("speaker.wav");
  useVirtualAudio("", speaker);
  // Constant levels make the mix easy to check: wherever both sounds are heard the sum is 0.25 +
  // 0.5 = 0.75. Each sound lasts one second.
  Sound tone{48000, 2, std::vector<float>(48000 * 2, 0.25f)};
  Sound other{8000, 1, std::vector<float>(8000, 0.5f)};
  MCIDEVICEID first = 0;
  MCIDEVICEID second = 0;
  ASSERT_MCI_OK(openWave(writeWav("tone.wav", tone, SF_FORMAT_WAV | SF_FORMAT_FLOAT), first));
  ASSERT_MCI_OK(openWave(writeWav("other.wav", other, SF_FORMAT_WAV | SF_FORMAT_FLOAT), second));
  EXPECT_NE(first, second);
  ASSERT_MCI_OK(play(first));
  // The second sound starts 250 ms late, at speaker frame 12000, so the file has a part with each
  // sound alone and one with both.
  advance(250);
  ASSERT_MCI_OK(play(second));
  advance(1000);
  platform::shutdownAudio();
  const Sound heard = readSound(speaker);
  EXPECT_EQ(heard.rate, 48000);
  EXPECT_EQ(heard.channels, 2);
  // The second sound grows from 8000 to 48000 frames at the speaker's rate, so it ends at frame
  // 60000.
  EXPECT_EQ(heard.frames(), 48000 + 12000);
  EXPECT_NEAR(heard.samples[2 * 6000], 0.25f, 1e-3);       // the first sound alone
  // Samples are interleaved, so + 1 picks the second channel: the mono sound has to reach both.
  // Frame 24000 is at 500 ms, inside the overlap from 250 to 1000 ms.
  EXPECT_NEAR(heard.samples[2 * 24000 + 1], 0.75f, 1e-3);  // both together
  EXPECT_NEAR(heard.samples[2 * 54000], 0.5f, 1e-3);       // the second alone
}

TEST_F(PlaybackTest, ASpeakerThatHeardNothingIsAnEmptyWavFile) {
  const std::string speaker = folder_.path("speaker.wav");
  useVirtualAudio("", speaker);
  // Nothing was opened or played, yet shutting down must still leave a valid header. The raw
  // fields are read because they show both the format tag and the data size.
  platform::shutdownAudio();
  const WaveHeader header = readWaveHeader(speaker);
  EXPECT_EQ(header.formatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(header.dataBytes, 0u);
}

}  // namespace
}  // namespace mmtest
