// The host's own errors and warnings: both go to standard error and to a transcript window that
// watches the output; only errors count against the session (a script's exit status).
#include "editor/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLine, WarningsGoWhereErrorsGoWithoutCountingAsErrors) {
  struct Seen {
    std::string text;
    bool isError;
  };
  std::vector<Seen> seen;
  hostcad::editor::setOutputObserver([&](std::string_view text, bool isError) {
    seen.push_back({std::string(text), isError});
  });
  const int errors = hostcad::editor::errorCount();
  ::testing::internal::CaptureStderr();
  hostcad::editor::reportWarning("the module moved");
  EXPECT_EQ(hostcad::editor::errorCount(), errors);
  hostcad::editor::reportError("no such file");
  EXPECT_EQ(hostcad::editor::errorCount(), errors + 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "hostcad: warning: the module moved\nhostcad: no such file\n");
  hostcad::editor::setOutputObserver({});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "hostcad: warning: the module moved\n");
  EXPECT_TRUE(seen[0].isError) << "shown as the host's own message";
  EXPECT_EQ(seen[1].text, "hostcad: no such file\n");
}

}  // namespace
