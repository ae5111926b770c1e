#include "os/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "os/error_names.h"
#include "os/temp_file_search.h"
#include "scratch_dir.h"
#include "text/utf.h"

namespace {

std::string utf8(const WCHAR* text) { return platform::toUtf8(text); }

TEST(GetTempPathW, FollowsTmpdirAndEndsInSeparator) {
  struct Case {
    const char* tmpdir;  // null: unset
    const char* expected;
  };
  const Case cases[] = {{nullptr, "/tmp/"},
                        {"", "/tmp/"},
                        {"/var/tmp", "/var/tmp/"},
                        {"/var/tmp/", "/var/tmp/"},
                        {"/tmp/\xe4\xb8\xad", "/tmp/\xe4\xb8\xad/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpdir != nullptr ? c.tmpdir : "(unset)");
    ScopedEnv env("TMPDIR", "");
    if (c.tmpdir == nullptr) ::unsetenv("TMPDIR");
    else ::setenv("TMPDIR", c.tmpdir, 1);
    WCHAR buffer[MAX_PATH] = {};
    const DWORD length = GetTempPathW(MAX_PATH, buffer);
    EXPECT_EQ(utf8(buffer), c.expected);
    EXPECT_EQ(length, platform::fromUtf8(c.expected).size());
  }
}

TEST(GetTempPathW, TooSmallBufferGetsSizeNeededAndNoText) {
  ScopedEnv env("TMPDIR", "/var/tmp");
  // The x is a marker that must survive a call that fails for lack of room.
  WCHAR buffer[4] = {u'x', u'\0'};
  EXPECT_EQ(GetTempPathW(4, buffer), 10u);  // "/var/tmp/" and the terminator
  EXPECT_EQ(buffer[0], u'x');
  EXPECT_EQ(GetTempPathW(0, nullptr), 10u);
}

class TempFileNames : public ::testing::Test {
 protected:
  ScratchDir dir;
  // Built from dir, so it has to be declared after it.
  std::u16string folder = platform::fromUtf8(dir.str() + "/");
};

TEST_F(TempFileNames, UniqueZeroCreatesEmptyPrivateFileWithPrefixHexAndTmp) {
  WCHAR name[MAX_PATH] = {};
  // The prefix has four letters, but only the first three, QZT, may reach the name.
  const UINT number = GetTempFileNameW(folder.c_str(), u"QZTX", 0, name);
  ASSERT_NE(number, 0u) << platform::errorName(GetLastError());
  const std::string path = utf8(name);
  EXPECT_TRUE(std::regex_match(path, std::regex(dir.str() + "/QZT[0-9A-F]{1,4}\\.TMP"))) << path;
  char hex[8];
  std::snprintf(hex, sizeof hex, "%X", number);
  // The number returned is the very one in the name, in capital hex without leading zeros.
  EXPECT_EQ(path, dir.str() + "/QZT" + hex + ".TMP");
  struct stat st {};
  // lstat does not follow links, so a link in place of the file would fail the next check.
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(TempFileNames, SuccessiveNamesAreDistinctFiles) {
  std::set<std::string> names;
  // The files are left in place, so each call must avoid all names taken so far.
  for (int i = 0; i < 200; ++i) {
    WCHAR name[MAX_PATH] = {};
    ASSERT_NE(GetTempFileNameW(folder.c_str(), u"QZT", 0, name), 0u) << platform::errorName(GetLastError());
    names.insert(utf8(name));
  }
  EXPECT_EQ(names.size(), 200u);
}

TEST_F(TempFileNames, FolderWithoutSeparatorGetsOne) {
  const std::u16string bare = platform::fromUtf8(dir.str());
  WCHAR name[MAX_PATH] = {};
  ASSERT_NE(GetTempFileNameW(bare.c_str(), u"AB", 0, name), 0u);
  EXPECT_EQ(utf8(name).rfind(dir.str() + "/AB", 0), 0u) << utf8(name);
}

// The search over a small range of numbers, so that a test can take every name in it: the same
// code runs over 1..0xFFFF for GetTempFileNameW.
TEST_F(TempFileNames, NeverCreatesThroughALink) {
  constexpr UINT kLast = 16;
  const std::filesystem::path missing = dir.path() / "missing-target";
  const std::filesystem::path victim = dir.path() / "victim";
  struct Case {
    const char* what;
    UINT start;
    UINT freeNumber;  // 0: every name is a link
  };
  const Case cases[] = {
      {"every name a link", 1, 0},
      {"every name a link, from the middle", 9, 0},
      {"only the first name before the start is free", 9, 8},
      {"only the last name is free", 1, kLast},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir links;
    { std::ofstream(victim) << "keep"; }
    for (UINT number = 1; number <= kLast; ++number) {
      if (number == c.freeNumber) continue;
      char leaf[32];
      std::snprintf(leaf, sizeof leaf, "L%X.TMP", number);
      // Half the links dangle, half name a file that must keep its contents.
      std::filesystem::create_symlink(number % 2 == 0 ? missing : victim, links.path() / leaf);
    }
    std::u16string name = u"stale";
    SetLastError(ERROR_SUCCESS);
    const UINT number = platform::createTempFile(platform::fromUtf8(links.str() + "/"), u"L", {kLast, c.start}, name);
    EXPECT_FALSE(std::filesystem::exists(missing));
    std::ifstream in(victim);
    std::string contents;
    std::getline(in, contents);
    EXPECT_EQ(contents, "keep");
    if (c.freeNumber == 0) {
      EXPECT_EQ(number, 0u);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS)) << platform::errorName(GetLastError());
      continue;
    }
    EXPECT_EQ(number, c.freeNumber);
    struct stat st {};
    ASSERT_EQ(::lstat(platform::toUtf8(name).c_str(), &st), 0) << platform::toUtf8(name);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
}

TEST_F(TempFileNames, NonZeroUniqueOnlyMakesTheName) {
  WCHAR name[MAX_PATH] = {};
  // Only the low 16 bits count, so 0x1ABCD becomes 0xABCD.
  EXPECT_EQ(GetTempFileNameW(folder.c_str(), u"QZT", 0x1ABCD, name), 0xABCDu);
  EXPECT_EQ(utf8(name), dir.str() + "/QZTABCD.TMP");
  EXPECT_FALSE(std::filesystem::exists(utf8(name)));
}

TEST_F(TempFileNames, FailureNamesTheReasonAndLeavesNoName) {
  // The buffer still holds the name an earlier call made; a caller that goes on regardless of
  // the failure must not find it again.
  struct Case {
    const char* what;
    std::u16string folder;
    UINT unique;
    DWORD error;
  };
  const Case cases[] = {
      {"missing folder", folder + u"missing/", 0, ERROR_FILE_NOT_FOUND},
      {"name too long", folder + std::u16string(250, u'a') + u"/", 0, ERROR_BUFFER_OVERFLOW},
      {"given number, name too long", folder + std::u16string(250, u'a') + u"/", 7, ERROR_BUFFER_OVERFLOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WCHAR name[MAX_PATH] = {};
    ASSERT_NE(GetTempFileNameW(folder.c_str(), u"QZT", 0, name), 0u);
    EXPECT_EQ(GetTempFileNameW(c.folder.c_str(), u"QZT", c.unique, name), 0u);
    EXPECT_EQ(GetLastError(), c.error) << platform::errorName(GetLastError());
    EXPECT_EQ(name[0], u'\0') << utf8(name);
  }
}

TEST_F(TempFileNames, DeleteFileRemovesAndReportsMissing) {
  WCHAR name[MAX_PATH] = {};
  ASSERT_NE(GetTempFileNameW(folder.c_str(), u"QZT", 0, name), 0u);
  EXPECT_TRUE(DeleteFileW(name));
  EXPECT_FALSE(std::filesystem::exists(utf8(name)));
  EXPECT_FALSE(DeleteFileW(name));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << platform::errorName(GetLastError());
  // A folder is refused with a different error from that of a missing file.
  EXPECT_FALSE(DeleteFileW(folder.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << platform::errorName(GetLastError());
}

}  // namespace
