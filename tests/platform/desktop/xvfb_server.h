// A private X server for one test: Xvfb on a display number it picks itself (so tests running
// at once never meet), started before the test and stopped after it.
#pragma once

#include <sys/types.h>

#include <string>

namespace desktoptest {

class XvfbServer {
 public:
  // Starts the server with one screen of that size; throws with the reason when it cannot.
  explicit XvfbServer(const std::string& screen = "1280x1024x24");
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& display() const { return display_; }  // ":N"
  // Ends the server now, as a display that goes away would.
  void stop();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace desktoptest
