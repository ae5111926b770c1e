/*
 * Checks fileExists against a real scratch folder holding one file and one subfolder, with either
 * slash as separator, a non-ASCII name, an absent name and an empty path.
 */
#include "shell/file_exists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scratch_dir.h"
#include "text/utf.h"

namespace {

TEST(FileExists, FilesAndFoldersExistOtherNamesDoNot) {
  ScratchDir dir;
  std::ofstream(dir.path() / "loadMenu_2007-2009.lsp") << "(princ)";
  std::filesystem::create_directory(dir.path() / "\xe8\x8f\x9c\xe5\x8d\x95");
  const CString folder(platform::fromUtf8(dir.str()));
  EXPECT_TRUE(fileExists(folder));
  EXPECT_TRUE(fileExists(folder + u"/loadMenu_2007-2009.lsp"));
  EXPECT_TRUE(fileExists(folder + u"\\loadMenu_2007-2009.lsp"));
  EXPECT_TRUE(fileExists(folder + u"/\u83dc\u5355"));
  EXPECT_FALSE(fileExists(folder + u"/loadMenu_2010-2021.lsp"));
  EXPECT_FALSE(fileExists(CString(u"")));
}

}  // namespace
