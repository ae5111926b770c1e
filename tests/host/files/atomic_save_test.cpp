/*
 * Checks that writeAtomically replaces a file only when its writer succeeds. The writer callback
 * returns a message on failure and nullopt on success, and the same result is passed back to the
 * caller.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "dxf_text.h"
#include "files/atomic_file.h"
#include "scratch_dir.h"

namespace {

TEST(AtomicSave, AFailedWriteLeavesThePreviousFileAndNoTemporaryOne) {
  ScratchDir dir;
  std::string path = dir.path("drawing.dxf");
  writeFile(path, "previous");
  auto error = hostcad::files::writeAtomically(path, [](std::FILE* file) -> std::optional<std::string> {
    // Some output is written before the failure, so the check below shows that partial content
    // does not reach the target.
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
  // The one entry is drawing.dxf itself; a leftover temporary file would make it two.
  EXPECT_EQ(entries, 1);

  EXPECT_EQ(hostcad::files::writeAtomically(path, [](std::FILE* file) -> std::optional<std::string> {
              std::fputs("new", file);
              return std::nullopt;
            }),
            std::nullopt);
  EXPECT_EQ(readFile(path), "new");
}

}  // namespace
