#include "app/line_sources.h"

#include <editline/readline.h>

#include <cstdlib>

#include "editor/command_line.h"

namespace hostcad::app {

std::optional<std::string> StreamLineSource::readLine(const std::string&) {
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  return line;
}

TerminalLineSource::TerminalLineSource() { using_history(); }

TerminalLineSource::~TerminalLineSource() = default;

std::optional<std::string> TerminalLineSource::readLine(const std::string& prompt) {
  char* raw = readline(prompt.c_str());
  if (raw == nullptr) {
    editor::writeUtf8("\n");
    return std::nullopt;
  }
  std::string line(raw);
  std::free(raw);
  if (!line.empty()) add_history(line.c_str());
  // The terminal echoed the line and its line end.
  editor::markLineStart();
  return line;
}

}  // namespace hostcad::app
