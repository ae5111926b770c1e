#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dxf_text.h"
#include "files/atomic_file.h"
#include "scratch_dir.h"

namespace {

TEST(AtomicSave, AFailedWriteLeavesThePreviousFileAndNoTemporaryOne) {
  ScratchDir dir;
  std::string path = dir.path("drawing.dxf");
  writeFile(path, "previous");
  auto error = hostcad::files::writeAtomically(path, [](std::FILE* file) -> std::optional<std::string> {
    std::fputs("half a drawing", file);
    return std::string("the writer failed");
  });
  EXPECT_EQ(error, std::optional<std::string>("the writer failed"));
  EXPECT_EQ(readFile(path), "previous");
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1);

  EXPECT_EQ(hostcad::files::writeAtomically(path,
                                            [](std::FILE* file) -> std::optional<std::string> {
                                              std::fputs("new", file);
                                              return std::nullopt;
                                            }),
            std::nullopt);
  EXPECT_EQ(readFile(path), "new");
}

std::optional<std::string> save(const std::string& path, const std::string& text,
                                std::vector<std::string>* leftovers = nullptr) {
  return hostcad::files::writeAtomically(
      path,
      [&](std::FILE* file) -> std::optional<std::string> {
        std::fputs(text.c_str(), file);
        return std::nullopt;
      },
      leftovers);
}

std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// A save through a path that is a link updates the file at the end of the chain, keeps its mode,
// and leaves every link as it was.
struct LinkCase {
  const char* name;
  // Makes the links in the scratch folder; the path to save through and the file it ends at.
  std::function<void(const ScratchDir&, std::string& path, std::string& file)> make;
};

const LinkCase kLinkCases[] = {
    {"a link to a file in the same folder",
     [](const ScratchDir& dir, std::string& path, std::string& file) {
       file = dir.path("real.dxf");
       path = dir.path("link.dxf");
       std::filesystem::create_symlink("real.dxf", path);
     }},
    {"a chain of relative links into another folder",
     [](const ScratchDir& dir, std::string& path, std::string& file) {
       std::filesystem::create_directories(dir.path("store/deep"));
       file = dir.path("store/deep/real.dxf");
       std::filesystem::create_symlink("deep/real.dxf", dir.path("store/middle.dxf"));
       path = dir.path("link.dxf");
       std::filesystem::create_symlink("store/middle.dxf", path);
     }},
    {"an absolute link",
     [](const ScratchDir& dir, std::string& path, std::string& file) {
       std::filesystem::create_directories(dir.path("store"));
       file = dir.path("store/real.dxf");
       path = dir.path("link.dxf");
       std::filesystem::create_symlink(file, path);
     }},
};

void PrintTo(const LinkCase& linkCase, std::ostream* out) { *out << linkCase.name; }

class SaveThroughLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(SaveThroughLink, TheFileItNamesIsReplacedAndTheLinkStays) {
  ScratchDir dir;
  std::string path;
  std::string file;
  GetParam().make(dir, path, file);
  writeFile(file, "previous");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  std::filesystem::path link = std::filesystem::read_symlink(path);

  ASSERT_EQ(save(path, "new"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(std::filesystem::read_symlink(path), link);
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(readFile(file), "new");
  EXPECT_EQ(modeOf(file), 0640u);
  // No temporary file is left beside the file.
  for (const std::string& name : entriesOf(std::filesystem::path(file).parent_path()))
    EXPECT_EQ(name.find("hostcad-save"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Links, SaveThroughLink, ::testing::ValuesIn(kLinkCases), [](const auto& info) {
  std::string name = info.param.name;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

TEST(AtomicSave, ALinkToNoFileMakesTheFileItNames) {
  ScratchDir dir;
  std::filesystem::create_symlink("made.dxf", dir.path("link.dxf"));
  ASSERT_EQ(save(dir.path("link.dxf"), "new"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link.dxf")));
  EXPECT_EQ(readFile(dir.path("made.dxf")), "new");
}

TEST(AtomicSave, ALoopOfLinksIsRefusedAndChangesNothing) {
  ScratchDir dir;
  std::filesystem::create_symlink("b.dxf", dir.path("a.dxf"));
  std::filesystem::create_symlink("a.dxf", dir.path("b.dxf"));
  auto error = save(dir.path("a.dxf"), "new");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("cannot follow the link"), std::string::npos) << *error;
  EXPECT_EQ(entriesOf(dir.path("")), (std::vector<std::string>{"a.dxf", "b.dxf"}));
}

TEST(AtomicSave, AHardLinkIsSplitAndKeepsTheOldContents) {
  ScratchDir dir;
  writeFile(dir.path("drawing.dxf"), "previous");
  ASSERT_EQ(::link(dir.path("drawing.dxf").c_str(), dir.path("other.dxf").c_str()), 0);
  ASSERT_EQ(save(dir.path("drawing.dxf"), "new"), std::nullopt);
  EXPECT_EQ(readFile(dir.path("drawing.dxf")), "new");
  EXPECT_EQ(readFile(dir.path("other.dxf")), "previous");
}

// Holds a lock on a file, as a save that is still writing holds one on its temporary file.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~HeldLock() { ::close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

TEST(AtomicSave, ASaveRemovesWhatKilledSavesOfTheSameFileLeftAndNothingElse) {
  ScratchDir dir;
  writeFile(dir.path("drawing.dxf"), "previous");
  // Left by saves of this file that were killed: removed.
  const std::vector<std::string> leftovers = {".drawing.dxf.hostcad-save.ZZZZZZ", ".drawing.dxf.hostcad-save.a1B2c3"};
  for (const std::string& name : leftovers) writeFile(dir.path(name), "half a drawing");
  // Not a killed save's of this file: kept.
  const std::vector<std::string> others = {
      ".drawing.dxf.hostcad-save.busy01",  // a save that is still writing holds its lock
      ".drawing.dxf.hostcad-save.link01",  // a link, whatever it points at
      ".other.dxf.hostcad-save.a1B2c3",    // another file's
      ".drawing.dxf.hostcad-save.a1B2c",   // not the length of a unique part
      ".drawing.dxf.hostcad-save.a1B2c-",  // not a unique part a save makes
      "drawing.dxf.hostcad-save.a1B2c3",   // not hidden
      "drawing.dxf.XXXXXX",
  };
  for (const std::string& name : others) {
    if (name.find("link01") == std::string::npos) writeFile(dir.path(name), "someone's");
  }
  std::filesystem::create_symlink("drawing.dxf", dir.path(".drawing.dxf.hostcad-save.link01"));
  HeldLock busy(dir.path(".drawing.dxf.hostcad-save.busy01"));

  std::vector<std::string> removed;
  ASSERT_EQ(save(dir.path("drawing.dxf"), "new", &removed), std::nullopt);
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, leftovers);
  std::vector<std::string> expected = others;
  expected.push_back("drawing.dxf");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entriesOf(dir.path("")), expected);
  EXPECT_EQ(readFile(dir.path("drawing.dxf")), "new");
}

TEST(AtomicSave, AFailedSaveRemovesNoLeftovers) {
  ScratchDir dir;
  writeFile(dir.path(".drawing.dxf.hostcad-save.a1B2c3"), "half a drawing");
  auto error = hostcad::files::writeAtomically(dir.path("drawing.dxf"), [](std::FILE*) -> std::optional<std::string> {
    return std::string("the writer failed");
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{".drawing.dxf.hostcad-save.a1B2c3"});
}

TEST(AtomicSave, TheTemporaryFileOfALongNameFitsInTheFolder) {
  ScratchDir dir;
  std::string name = std::string(250, 'n') + ".dxf";
  ASSERT_EQ(save(dir.path(name), "new"), std::nullopt);
  EXPECT_EQ(readFile(dir.path(name)), "new");
}

}  // namespace
