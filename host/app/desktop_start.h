// Whether a session runs on the desktop: hostcad opens its main window when a display can be
// opened, unless --terminal is given or a script runs it without --desktop.
#pragma once

#include <string>

#include "app/options.h"

namespace hostcad::app {

// True when the desktop is up. When it was only the default and no display can be opened, the
// session stays at the terminal and this says why, once. error is set when --desktop asked for
// it and it cannot be had.
bool openDesktopIfWanted(const Options& options, std::string& error);

}  // namespace hostcad::app
