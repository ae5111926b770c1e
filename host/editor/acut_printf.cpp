/*
 * Formats a module's message as UTF-16 text, prints it, and returns its length in UTF-16 units.
 */
#include <cstdarg>

#include "cad/ed_output.h"
#include "editor/command_line.h"
#include "text/format.h"

int acutPrintf(const ACHAR* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::u16string text = platform::formatWide(format, args);
  va_end(args);
  hostcad::editor::writeText(text);
  return static_cast<int>(text.size());
}
