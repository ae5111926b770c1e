// A mark's audio taken in from WAV files on disk and written out again, the sound it holds
// measured, and the module's temporary files made and deleted, in a folder of the test's own.
#include "audio/voice_audio.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "audio/audio_failure_text.h"
#include "audio/temp_audio_file.h"
#include "os/last_error.h"
#include "text/utf.h"
#include "wav_files.h"

namespace {

CString wide(const std::string& path) { return CString(platform::fromUtf8(path)); }

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class VoiceAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tmpdir = std::getenv("TMPDIR")) savedTmpdir_ = tmpdir;
    setenv("TMPDIR", folder_.path("").c_str(), 1);
  }
  void TearDown() override {
    if (savedTmpdir_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", savedTmpdir_.c_str(), 1);
    }
  }
  std::string note(const std::string& name, double seconds, int rate = 8000, int channels = 1) {
    const std::string path = folder_.path(name);
    mmtest::writeSound(path, mmtest::sweep(rate, channels, seconds), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    return path;
  }
  std::size_t temporaryFiles() const {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path(""))) {
      count += entry.path().filename().string().rfind("QZT", 0) == 0 ? 1 : 0;
    }
    return count;
  }

  mmtest::TempFolder folder_;
  std::string savedTmpdir_;
};

TEST_F(VoiceAudioTest, AFileComesInWholeAndGoesOutByteForByte) {
  const std::string path = note("note.wav", 2.5);
  VoiceAudio audio;
  ASSERT_EQ(audio.loadFile(wide(path)), VoiceAudio::Load::Loaded);
  EXPECT_EQ(audio.size(), std::filesystem::file_size(path));
  const std::string copy = folder_.path("copy.wav");
  std::ofstream(copy).close();
  ASSERT_TRUE(audio.writeFile(wide(copy)));
  EXPECT_EQ(bytesOf(copy), bytesOf(path));
}

TEST_F(VoiceAudioTest, AFileThatCannotBeTakenInLeavesNoAudio) {
  const std::string empty = folder_.path("empty.wav");
  std::ofstream(empty).close();
  // Larger than a mark's 32-bit size can say; sparse, so it takes no room.
  const std::string huge = folder_.path("huge.wav");
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, std::uintmax_t{5} << 30);
  struct Case {
    std::string path;
    VoiceAudio::Load result;
  } cases[] = {
      {folder_.path("missing.wav"), VoiceAudio::Load::NotOpened},
      {huge, VoiceAudio::Load::TooLarge},
      {empty, VoiceAudio::Load::Loaded},
  };
  for (const Case& c : cases) {
    VoiceAudio audio;
    audio.replaceWith(10);
    EXPECT_EQ(audio.loadFile(wide(c.path)), c.result) << c.path;
    EXPECT_TRUE(audio.empty()) << c.path;
    EXPECT_EQ(audio.bytes(), nullptr) << c.path;
  }
}

TEST_F(VoiceAudioTest, TheSoundIsMeasuredAsFarAsTheBytesHoldIt) {
  const std::string whole = note("whole.wav", 4.0);
  // A recording cut short by a full disk: the header may claim more than the file holds.
  const std::string cut = note("cut.wav", 30.0);
  std::filesystem::resize_file(cut, 44 + 8000);
  const std::string stereo = note("stereo.wav", 1.5, 44100, 2);
  const std::string text = folder_.path("text.wav");
  std::ofstream(text) << "RIFF but not a wave file at all";
  struct Case {
    std::string path;
    std::optional<double> seconds;
  } cases[] = {{whole, 4.0}, {cut, 0.5}, {stereo, 1.5}, {text, std::nullopt}};
  for (const Case& c : cases) {
    VoiceAudio audio;
    ASSERT_EQ(audio.loadFile(wide(c.path)), VoiceAudio::Load::Loaded) << c.path;
    const std::optional<double> seconds = audio.soundSeconds();
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.path;
    if (seconds) {
      EXPECT_DOUBLE_EQ(*seconds, *c.seconds) << c.path;
    }
  }
}

TEST_F(VoiceAudioTest, ADamagedHeaderIsWalkedWithinItsBytes) {
  const std::string path = note("note.wav", 1.0);
  VoiceAudio audio;
  ASSERT_EQ(audio.loadFile(wide(path)), VoiceAudio::Load::Loaded);
  std::vector<unsigned char> bytes(audio.bytes(), audio.bytes() + audio.size());
  // A "fmt " chunk that claims to run far past the end of the file: there is no data chunk.
  bytes[16] = 0xF0;
  bytes[17] = 0xFF;
  bytes[18] = 0xFF;
  bytes[19] = 0xFF;
  VoiceAudio damaged;
  ASSERT_TRUE(damaged.assign(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
  EXPECT_FALSE(damaged.soundSeconds().has_value());
  // Cut inside the header.
  VoiceAudio shortOne;
  ASSERT_TRUE(shortOne.assign(bytes.data(), 30));
  EXPECT_FALSE(shortOne.soundSeconds().has_value());
}

TEST_F(VoiceAudioTest, WritingThroughALinkOrIntoAFullFileFails) {
  const std::string path = note("note.wav", 1.0);
  VoiceAudio audio;
  ASSERT_EQ(audio.loadFile(wide(path)), VoiceAudio::Load::Loaded);
  const std::string victim = folder_.path("victim.txt");
  std::ofstream(victim) << "keep";
  const std::string link = folder_.path("link.wav");
  std::filesystem::create_symlink(victim, link);
  errno = 0;
  EXPECT_FALSE(audio.writeFile(wide(link)));
  EXPECT_EQ(bytesOf(victim), "keep");
  EXPECT_FALSE(audio.writeFile(wide(folder_.path("no/such/folder.wav"))));
  EXPECT_EQ(errnoText(errno), u"文件或文件夹不存在");
}

TEST_F(VoiceAudioTest, ATemporaryFileGoesWithItsHolderUnlessHandedOver) {
  CString kept;
  {
    TempAudioFile first;
    ASSERT_TRUE(first.create());
    EXPECT_TRUE(std::filesystem::is_regular_file(platform::toUtf8(first.path().str())));
    EXPECT_EQ(std::filesystem::status(platform::toUtf8(first.path().str())).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    TempAudioFile second;
    ASSERT_TRUE(second.create());
    kept = second.release();
    TempAudioFile moved = std::move(first);
    EXPECT_FALSE(first.held());
    EXPECT_EQ(temporaryFiles(), 2u);
  }
  EXPECT_EQ(temporaryFiles(), 1u);
  EXPECT_TRUE(std::filesystem::exists(platform::toUtf8(kept.str())));
}

TEST_F(VoiceAudioTest, FilesStillHeldAtUnloadAreDeletedThenAndNotAgain) {
  TempAudioFile held;
  ASSERT_TRUE(held.create());
  const std::string path = platform::toUtf8(held.path().str());
  removeTempAudioFiles();
  EXPECT_FALSE(std::filesystem::exists(path));
  // Someone else's file under the same name afterwards is not the holder's to delete.
  std::ofstream(path) << "another";
  held.remove();
  EXPECT_EQ(bytesOf(path), "another");
}

TEST_F(VoiceAudioTest, NoNameInTheTemporaryFolderSaysWhy) {
  const std::string deep(300, 'd');
  struct Case {
    const char* what;
    std::string folder;
    const char16_t* reason;
  } cases[] = {
      {"missing", folder_.path("missing"), u"文件夹不存在"},
      {"too deep", folder_.path(deep), u"路径太长"},
  };
  for (const Case& c : cases) {
    setenv("TMPDIR", c.folder.c_str(), 1);
    TempAudioFile file;
    EXPECT_FALSE(file.create()) << c.what;
    EXPECT_FALSE(file.held()) << c.what;
    EXPECT_EQ(systemErrorText(GetLastError()), c.reason) << c.what;
  }
}

}  // namespace
