// The command line on the desktop: lines come from the main window (typed in its entry, or
// answers given with the pointer in its view) and the window shows the prompts and the
// transcript. While no line has come, the GTK main loop runs, and with it the module's windows
// and their timers. When a script drives the session (to watch it run), its lines are the input
// and the window only shows them.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "desktop/main_window.h"
#include "editor/input_stream.h"

namespace hostcad::app {

class DesktopLineSource : public editor::LineSource {
 public:
  explicit DesktopLineSource(std::unique_ptr<editor::LineSource> script);
  ~DesktopLineSource() override;
  DesktopLineSource(const DesktopLineSource&) = delete;
  DesktopLineSource& operator=(const DesktopLineSource&) = delete;

  std::optional<std::string> readLine(const std::string& prompt) override;
  bool showsTyping() const override { return script_ == nullptr; }

 private:
  void give(const std::string& line);
  void runCommand(const std::string& line);
  // Runs the main loop until the window shows what is current, so that a prompt is never asked
  // before the picture that goes with it is on the screen.
  void settle();

  std::unique_ptr<editor::LineSource> script_;
  std::unique_ptr<desktop::MainWindow> window_;
  std::deque<std::string> lines_;
  bool prompting_ = false;
  bool regenerate_ = false;
};

}  // namespace hostcad::app
