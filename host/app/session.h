// One run of hostcad: the drawing, the loaded modules and the command loop.
#pragma once

#include "app/options.h"

namespace hostcad::app {

// Runs the session the options describe and returns the process's exit status.
int runSession(const Options& options);

}  // namespace hostcad::app
