// Marks built from recordings on disk, as the record-and-place command builds them: the whole
// file goes into the mark, and the mark claims no more seconds than the sound it holds.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>

#include "commands/voice_mark_builder.h"
#include "mark_fixture.h"
#include "text/utf.h"
#include "wav_files.h"

namespace {

class VoiceMarkBuilder : public MarkDrawing {
 protected:
  std::string note(const std::string& name, double seconds) {
    const std::string path = folder_.path(name);
    mmtest::writeSound(path, mmtest::sweep(8000, 1, seconds), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    return path;
  }

  mmtest::TempFolder folder_;
};

TEST_F(VoiceMarkBuilder, TheMarkClaimsTheCountUnlessItsSoundIsShorter) {
  const std::string whole = note("whole.wav", 4.3);
  // Cut by a full disk after half a second of sound, its header still claiming thirty.
  const std::string cut = note("cut.wav", 30.0);
  std::filesystem::resize_file(cut, 44 + 8000);
  const std::string empty = folder_.path("empty.wav");
  std::ofstream(empty).close();
  struct Case {
    const char* what;
    std::string path;
    int seconds;  // the dialog's count plus one
    int claimed;
    std::uintmax_t audioBytes;
    const char* said;
  } cases[] = {
      {"a whole recording", whole, 5, 5, std::filesystem::file_size(whole), ""},
      {"a count that lags the sound", whole, 4, 4, std::filesystem::file_size(whole), ""},
      {"a recording cut short", cut, 31, 1, 44 + 8000,
       "\n录音只保存下 0.5 秒（计时 30 秒），语音标记的长度记为 1 秒。"},
      {"no recording", "", 0, 0, 0, ""},
      {"an empty file", empty, 3, 0, 0, ""},
      {"a file that is gone", folder_.path("gone.wav"), 3, 0, 0, "（文件或文件夹不存在）"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStdout();
    const AcDbObjectId id = createVoiceMark({1, 2, 0}, 100, CString(platform::fromUtf8(c.path)), u"", c.seconds);
    const std::string said = ::testing::internal::GetCapturedStdout();
    OpenMark mark(id, AcDb::kForRead);
    ASSERT_NE(mark.get(), nullptr) << c.what;
    EXPECT_EQ(mark->durationSeconds, c.claimed) << c.what;
    EXPECT_EQ(mark->audio.size(), c.audioBytes) << c.what;
    EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    if (*c.said == '\0') {
      EXPECT_EQ(said, "") << c.what;
    }
  }
}

}  // namespace
