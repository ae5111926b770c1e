// Whether a session runs on the desktop: hostcad opens its main window when a display can be
// opened, unless --terminal is given or a script runs it without --desktop.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "editor/input_stream.h"

namespace hostcad::app {

// True when the desktop is up. When it was only the default and no display can be opened, the
// session stays at the terminal and this says why, once. error is set when --desktop asked for
// it and it cannot be had.
bool openDesktopIfWanted(const Options& options, std::string& error);

// The main window's command line, once the desktop is up (script: see DesktopEntry).
std::unique_ptr<editor::LineSource> desktopLineSource(std::unique_ptr<editor::LineSource> script);

}  // namespace hostcad::app
