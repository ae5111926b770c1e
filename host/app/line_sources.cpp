#include "app/line_sources.h"

#include <editline/readline.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "editor/command_line.h"

namespace hostcad::app {

std::optional<std::string> StreamLineSource::readLine(const std::string&) {
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  return line;
}

namespace {

constexpr int kIdleTickMs = 50;

// The line the editor handed over; the callback interface gives it to a plain function.
struct FinishedLine {
  bool done = false;
  std::optional<std::string> text;
};

FinishedLine& finishedLine() {
  static FinishedLine line;
  return line;
}

void takeLine(char* raw) {
  FinishedLine& line = finishedLine();
  line.done = true;
  line.text.reset();
  if (raw != nullptr) {
    line.text = raw;
    std::free(raw);
  }
}

// Waits for a key; false when the wait itself failed (the terminal went away).
bool waitForKey(const std::function<void()>& idle) {
  for (;;) {
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&terminal, 1, kIdleTickMs);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    if (idle) idle();
  }
}

}  // namespace

TerminalLineSource::TerminalLineSource(std::function<void()> idle) : idle_(std::move(idle)) { using_history(); }

TerminalLineSource::~TerminalLineSource() = default;

std::optional<std::string> TerminalLineSource::readLine(const std::string& prompt) {
  FinishedLine& finished = finishedLine();
  finished = FinishedLine{};
  rl_callback_handler_install(prompt.c_str(), takeLine);
  while (!finished.done) {
    if (!waitForKey(idle_)) {
      finished = FinishedLine{true, std::nullopt};
      break;
    }
    rl_callback_read_char();
  }
  rl_callback_handler_remove();
  if (!finished.text) {
    editor::writeUtf8("\n");
    return std::nullopt;
  }
  std::string line = std::move(*finished.text);
  if (!line.empty()) add_history(line.c_str());
  // The terminal echoed the line and its line end.
  editor::markLineStart();
  return line;
}

}  // namespace hostcad::app
