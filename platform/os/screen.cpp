/*
 * Answers screen metric queries from two atomic numbers that start at 1920 by 1080 and change
 * through setScreenSize.
 */
#include <atomic>

#include "os/screen.h"
#include "os/screen_size.h"

namespace {

std::atomic<int> screenWidth{1920};
std::atomic<int> screenHeight{1080};

}  // namespace

namespace platform {

void setScreenSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

}  // namespace platform

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    // With one monitor, the virtual screen is the screen itself.
    case SM_CXVIRTUALSCREEN:
      return screenWidth;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
      return screenHeight;
    case SM_CMONITORS:
      return 1;
    default:
      return 0;
  }
}
