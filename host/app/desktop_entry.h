// What the desktop library (libhostcad_desktop.so) gives the program. It is loaded only when a
// session opens the main window, so a script or terminal run never maps GTK and the libraries
// that come with it.
#pragma once

#include <memory>
#include <string>

#include "editor/input_stream.h"

namespace hostcad::app {

struct DesktopEntry {
  // Opens the display; false, and why, when it cannot be opened.
  bool (*start)(std::string& whyNot);
  // The main window's command line; with a script, the window shows the script's lines as they run.
  std::unique_ptr<editor::LineSource> (*lineSource)(std::unique_ptr<editor::LineSource> script);
};

inline constexpr char kDesktopLibrary[] = "libhostcad_desktop.so";
inline constexpr char kDesktopEntryName[] = "hostcadDesktopEntry";

}  // namespace hostcad::app

extern "C" const hostcad::app::DesktopEntry* hostcadDesktopEntry();
