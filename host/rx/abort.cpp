#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "cad/rx_object.h"
#include "text/format.h"
#include "text/utf.h"

void acrx_abort(const ACHAR* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string message = platform::toUtf8(platform::formatWide(format, args));
  va_end(args);
  std::fflush(stdout);
  std::fprintf(stderr, "hostcad: fatal error: %s\n", message.c_str());
  std::fflush(stderr);
  // Nothing more of the session can be trusted, so no clean-up runs.
  std::_Exit(70);
}
