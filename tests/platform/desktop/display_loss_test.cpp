// When the display goes away, the host is told once, so that it can save what is open, and the
// process ends with a failure status and a word on standard error.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>

#include "desktop_session.h"
#include "ui/desktop/desktop.h"

namespace {

[[noreturn]] void loseTheDisplay(const std::string& savedTo) {
  desktoptest::desktopDisplay();
  int calls = 0;
  platform::desktop::setDisplayLostHandler(
      [savedTo, &calls] { std::ofstream(savedTo) << "saved " << ++calls << "\n"; });
  desktoptest::stopDesktopServer();
  for (;;) g_main_context_iteration(nullptr, TRUE);
}

TEST(DisplayLoss, TheHostSavesOnceAndTheProcessEndsSayingWhy) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string saved = (std::filesystem::temp_directory_path() / "desktop-display-lost.txt").string();
  std::filesystem::remove(saved);
  EXPECT_EXIT(loseTheDisplay(saved), testing::ExitedWithCode(1), "the connection to the display :[0-9]+ was lost");
  std::ifstream written(saved);
  std::string line;
  std::getline(written, line);
  EXPECT_EQ(line, "saved 1");
}

}  // namespace
