// Without a display the desktop does not start, and says why, so the host can fall back to the
// terminal; nothing else changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "ui/desktop/desktop.h"
#include "ui/window/window_backend.h"

namespace {

[[noreturn]] void startWithout(const char* x11, const char* wayland) {
  if (x11 != nullptr) {
    setenv("DISPLAY", x11, 1);
  } else {
    unsetenv("DISPLAY");
  }
  if (wayland != nullptr) {
    setenv("WAYLAND_DISPLAY", wayland, 1);
  } else {
    unsetenv("WAYLAND_DISPLAY");
  }
  // Not even a private session bus is looked for on the way.
  setenv("NO_AT_BRIDGE", "1", 1);
  int argc = 1;
  static char name[] = "desktop_tests";
  static char* args[] = {name, nullptr};
  char** argv = args;
  std::string whyNot;
  bool started = platform::desktop::startDesktop(argc, argv, whyNot);
  std::cerr << "reason: " << whyNot << "\n";
  bool untouched = !started && !platform::desktop::desktopActive() && platform::ui::windowBackend() == nullptr;
  std::exit(untouched ? 0 : 1);
}

TEST(NoDisplay, TheDesktopDoesNotStartAndSaysWhy) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(startWithout(nullptr, nullptr), testing::ExitedWithCode(0),
              "reason: no display to open \\(neither DISPLAY nor WAYLAND_DISPLAY is set\\)");
  EXPECT_EXIT(startWithout(":9997", nullptr), testing::ExitedWithCode(0),
              "reason: cannot open the display DISPLAY=:9997");
  EXPECT_EXIT(startWithout(nullptr, "hostcad-test-no-such-wayland"), testing::ExitedWithCode(0),
              "reason: cannot open the display WAYLAND_DISPLAY=hostcad-test-no-such-wayland");
}

}  // namespace
