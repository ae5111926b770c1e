// A person at the test's X server, on a connection of their own: they find windows by their
// title, click and type through XTest, and look at the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace desktoptest {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Pixels of two pictures of one size whose colours differ by more than a step of antialiasing.
int pixelsThatDiffer(const Picture& a, const Picture& b);
Picture readPng(const std::string& path);

struct Place {
  int x = 0, y = 0, width = 0, height = 0;
};

class ScreenUser {
 public:
  explicit ScreenUser(const std::string& display);
  ~ScreenUser();
  ScreenUser(const ScreenUser&) = delete;
  ScreenUser& operator=(const ScreenUser&) = delete;

  // The top-level window with this title (UTF-8) that is on the screen now; 0: none.
  unsigned long windowTitled(const std::string& title);
  // The same, once it is on the screen; 0 when none shows within a generous deadline. For a
  // person on a thread of their own while the test's thread runs the GTK main loop.
  unsigned long waitForWindow(const std::string& title);
  Place placeOf(unsigned long window);
  // The window that has the keyboard focus now.
  unsigned long keyboardWindow();

  void pressAt(int x, int y);
  void moveTo(int x, int y);
  void release();
  void clickAt(int x, int y) {
    pressAt(x, y);
    release();
  }
  // A key by its X name ("Tab", "Return", "a"), with Shift or Control held.
  void key(const std::string& name, bool shift = false, bool control = false);
  // Types a character that is not on the keyboard through the input method's own way: Ctrl+Shift+U,
  // its code in hex, then Space.
  void typeByCode(char32_t character);

  void moveWindow(unsigned long window, int x, int y);
  // Asks the window to close as a window manager's close button (or Alt+F4) does.
  void askToClose(unsigned long window);
  Picture grab(const Place& area);

 private:
  _XDisplay* display_;
};

}  // namespace desktoptest
