// Wide file streams, file status and the screen size.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "os/file_status.h"
#include "os/screen.h"
#include "os/screen_size.h"
#include "os/wide_file.h"
#include "scratch_dir.h"
#include "text/utf.h"

namespace {

// Each test gets a scratch folder. wide() and narrow() name the same file in UTF-16 and UTF-8, so
// that what the wide functions do can be checked through the standard library, and the other way
// round.
class WideFiles : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::u16string wide(const std::string& leaf) const { return platform::fromUtf8(dir.str() + "/" + leaf); }
  std::string narrow(const std::string& leaf) const { return dir.str() + "/" + leaf; }
};

TEST_F(WideFiles, OpensChinesePathAndWritesRawBytes) {
  const std::string leaf = "\xe5\xa3\xb0\xe9\x9f\xb3.wav";  // a name outside ASCII
  FILE* out = _wfopen(wide(leaf).c_str(), u"wb");
  ASSERT_NE(out, nullptr) << std::strerror(errno);
  // Text translation would show at the line feed, the carriage return, the zero and 0x1A; binary
  // mode has to store all eight bytes as they are.
  const char bytes[] = {'R', 'I', 'F', 'F', '\n', '\r', '\0', '\x1a'};
  EXPECT_EQ(std::fwrite(bytes, sizeof bytes, 1, out), 1u);
  EXPECT_EQ(std::fclose(out), 0);

  std::ifstream in(narrow(leaf), std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The explicit size matters: built from a plain C string, the expected text would end at the
  // zero, after six bytes.
  EXPECT_EQ(stored, std::string(bytes, sizeof bytes));

  // The letter t belongs to the Windows runtime and not to standard C, yet it has to be accepted.
  FILE* back = _wfopen(wide(leaf).c_str(), u"rt");
  ASSERT_NE(back, nullptr);
  std::fclose(back);
}

TEST_F(WideFiles, BackslashSeparatesFolders) {
  std::filesystem::create_directory(dir.path() / "sub");
  const std::u16string path = platform::fromUtf8(dir.str()) + u"\\sub\\file.txt";
  FILE* out = _wfopen(path.c_str(), u"w");
  ASSERT_NE(out, nullptr);
  std::fclose(out);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "sub" / "file.txt"));
}

TEST_F(WideFiles, BadModeAndMissingFileFail) {
  // Cleared so that the EINVAL below can only come from the call being tested.
  errno = 0;
  EXPECT_EQ(_wfopen(wide("a").c_str(), u"q"), nullptr);
  EXPECT_EQ(errno, EINVAL);
  // The right letters in the wrong order: a mode has to begin with r, w or a.
  EXPECT_EQ(_wfopen(wide("a").c_str(), u"bw"), nullptr);
  EXPECT_EQ(_wfopen(wide("missing").c_str(), u"rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(WideFiles, WritingModesNeverWriteThroughALink) {
  std::ofstream(narrow("victim")) << "keep";
  std::filesystem::create_symlink(dir.path() / "victim", dir.path() / "link");
  std::filesystem::create_symlink(dir.path() / "not-there", dir.path() / "dangling");
  for (const char16_t* mode : {u"w", u"wb", u"w+", u"a", u"ab+", u"r+", u"wx"}) {
    SCOPED_TRACE(platform::toUtf8(mode));
    for (const char* leaf : {"link", "dangling"}) {
      errno = 0;
      FILE* stream = _wfopen(wide(leaf).c_str(), mode);
      EXPECT_EQ(stream, nullptr) << leaf;
      if (stream != nullptr) std::fclose(stream);
      EXPECT_TRUE(errno == ELOOP || errno == EEXIST || errno == ENOENT) << leaf << ": " << std::strerror(errno);
    }
  }
  std::ifstream in(narrow("victim"));
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "keep");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "not-there"));

  // Reading still follows the link to the file it names.
  FILE* back = _wfopen(wide("link").c_str(), u"rb");
  ASSERT_NE(back, nullptr) << std::strerror(errno);
  std::fclose(back);
}

TEST_F(WideFiles, ModesTruncateAppendAndCreateExclusively) {
  struct Step {
    const char16_t* mode;
    const char* bytes;
    bool opens;
    const char* contents;  // of the file afterwards
  };
  const Step steps[] = {
      {u"wb", "abc", true, "abc"}, {u"ab", "de", true, "abcde"}, {u"w", "x", true, "x"},
      {u"wx", "y", false, "x"},    {u"r+b", "Z", true, "Z"},     {u"a+", "q", true, "Zq"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(platform::toUtf8(step.mode));
    FILE* stream = _wfopen(wide("file").c_str(), step.mode);
    EXPECT_EQ(stream != nullptr, step.opens) << std::strerror(errno);
    if (stream != nullptr) {
      EXPECT_GE(std::fputs(step.bytes, stream), 0);
      EXPECT_EQ(std::fclose(stream), 0);
    }
    std::ifstream in(narrow("file"), std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, step.contents);
  }
  FILE* fresh = _wfopen(wide("fresh").c_str(), u"wx");
  ASSERT_NE(fresh, nullptr) << std::strerror(errno);
  std::fclose(fresh);
}

TEST_F(WideFiles, RemoveDeletesOnce) {
  std::ofstream(narrow("gone")) << "x";
  EXPECT_EQ(_wremove(wide("gone").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(narrow("gone")));
  EXPECT_EQ(_wremove(wide("gone").c_str()), -1);
}

TEST_F(WideFiles, StatReportsFilesAndFoldersOnly) {
  std::ofstream(narrow("five")) << "12345";
  std::filesystem::create_directory(dir.path() / "folder");
  struct _stat status {};
  ASSERT_EQ(_wstat(wide("five").c_str(), &status), 0);
  // The mask picks the file type out of the mode, leaving the permission bits aside.
  EXPECT_EQ(status.st_mode & _S_IFMT, _S_IFREG);
  EXPECT_EQ(status.st_size, 5);
  ASSERT_EQ(_wstat(wide("folder").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & _S_IFMT, _S_IFDIR);
  EXPECT_EQ(_wstat(wide("missing").c_str(), &status), -1);
  EXPECT_EQ(_wstat(u"", &status), -1);
}

TEST(Screen, ReportsTheSizeTheHostSet) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  platform::setScreenSize(1280, 720);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 720);
  // There is one monitor, so the virtual screen is as wide as the screen itself.
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
  // An unknown metric gives 0.
  EXPECT_EQ(GetSystemMetrics(9999), 0);
  // The size outlives the test, so the starting value is put back for tests that run later in this
  // process.
  platform::setScreenSize(1920, 1080);
}

}  // namespace
