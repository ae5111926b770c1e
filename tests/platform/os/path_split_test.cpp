#include "os/path_split.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "text/utf.h"

namespace {

struct Parts {
  std::string drive, dir, fname, ext;
  bool operator==(const Parts&) const = default;
};

// gtest prints a failed comparison through this operator, which it finds because it stands in the
// same namespace as Parts.
std::ostream& operator<<(std::ostream& out, const Parts& p) {
  return out << "{" << p.drive << " | " << p.dir << " | " << p.fname << " | " << p.ext << "}";
}

Parts split(const std::string& path) {
  WCHAR drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
  _wsplitpath(platform::fromUtf8(path).c_str(), drive, dir, fname, ext);
  return {platform::toUtf8(drive), platform::toUtf8(dir), platform::toUtf8(fname), platform::toUtf8(ext)};
}

TEST(WSplitPath, SplitsAtBothSeparatorsAndTheLastDot) {
  struct Case {
    const char* path;
    Parts parts;
  };
  // The folder keeps its last separator and the extension its dot. Only a dot after the last
  // separator counts, so "/folder.d/plain" has no extension, while ".hidden" is all extension and
  // has an empty name.
  const Case cases[] = {
      {"/opt/hostcad/modules/Zendra_2007.so", {"", "/opt/hostcad/modules/", "Zendra_2007", ".so"}},
      {"C:\\Program Files\\Pellox\\Zendra.arx", {"C:", "\\Program Files\\Pellox\\", "Zendra", ".arx"}},
      {"C:/mixed\\seps/name.tar.gz", {"C:", "/mixed\\seps/", "name.tar", ".gz"}},
      {"relative/file", {"", "relative/", "file", ""}},
      {"file.", {"", "", "file", "."}},
      {"/home/u/.hidden", {"", "/home/u/", "", ".hidden"}},
      {"/folder.d/plain", {"", "/folder.d/", "plain", ""}},
      {"/only/folder/", {"", "/only/folder/", "", ""}},
      {"D:", {"D:", "", "", ""}},
      {"", {"", "", "", ""}},
      {"/\xe5\xa3\xb0\xe9\x9f\xb3/\xe6\xa0\x87\xe8\xae\xb0.wav",
       {"", "/\xe5\xa3\xb0\xe9\x9f\xb3/", "\xe6\xa0\x87\xe8\xae\xb0", ".wav"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.path), c.parts) << c.path;
}

TEST(WSplitPath, NullOutputsAreSkipped) {
  WCHAR dir[_MAX_DIR];
  _wsplitpath(u"/a/b/c.txt", nullptr, dir, nullptr, nullptr);
  EXPECT_EQ(platform::toUtf8(dir), "/a/b/");
}

TEST(WSplitPathS, PartThatDoesNotFitEmptiesEveryOutput) {
  const std::u16string longName = u"/x/" + std::u16string(_MAX_FNAME, u'n') + u".ext";
  WCHAR drive[_MAX_DRIVE] = u"?", dir[_MAX_DIR] = u"?", fname[_MAX_FNAME] = u"?", ext[_MAX_EXT] = u"?";
  EXPECT_EQ(_wsplitpath_s(longName.c_str(), drive, _MAX_DRIVE, dir, _MAX_DIR, fname, _MAX_FNAME, ext, _MAX_EXT),
            ERANGE);
  EXPECT_EQ(dir[0], u'\0');
  EXPECT_EQ(fname[0], u'\0');
  EXPECT_EQ(ext[0], u'\0');

  const std::u16string fitting = u"/x/" + std::u16string(_MAX_FNAME - 1, u'n') + u".ext";
  EXPECT_EQ(_wsplitpath_s(fitting.c_str(), drive, _MAX_DRIVE, dir, _MAX_DIR, fname, _MAX_FNAME, ext, _MAX_EXT), 0);
  EXPECT_EQ(std::u16string(fname).size(), static_cast<std::size_t>(_MAX_FNAME - 1));
}

TEST(WSplitPathS, InconsistentArgumentsAreRefused) {
  WCHAR dir[8] = u"?";
  EXPECT_EQ(_wsplitpath_s(nullptr, nullptr, 0, dir, 8, nullptr, 0, nullptr, 0), EINVAL);
  // Outputs are emptied even when the path itself is null.
  EXPECT_EQ(dir[0], u'\0');
  // A null buffer must come with size 0 and a real buffer with a size above 0; each of these two
  // calls breaks one half of that rule.
  EXPECT_EQ(_wsplitpath_s(u"/a/b", nullptr, 3, dir, 8, nullptr, 0, nullptr, 0), EINVAL);
  EXPECT_EQ(_wsplitpath_s(u"/a/b", nullptr, 0, dir, 0, nullptr, 0, nullptr, 0), EINVAL);
}

}  // namespace
