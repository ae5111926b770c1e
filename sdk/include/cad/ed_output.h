// Writing to the command line, and what the host tells a module about itself.
#pragma once

#include "cad/adesk.h"

// printf-style output to the command line; %s takes a wide string. Returns the units written.
int acutPrintf(const ACHAR* format, ...);

// The full file name of the module whose code calls this.
const ACHAR* acedGetAppName();
