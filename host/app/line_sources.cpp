#include "app/line_sources.h"

#include <editline/readline.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "editor/command_line.h"

namespace hostcad::app {

std::optional<std::string> StreamLineSource::readLine(const std::string&) {
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  return line;
}

namespace {

constexpr int kIdleTickMs = 50;
// The answer that stands for Esc, as in scripts.
constexpr std::string_view kEscapeAnswer = "^C";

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

// Set by Ctrl-C; the next prompt takes it, as it takes keys typed ahead. A second one before a
// prompt has taken the first (a command busy for long) ends the program.
volatile std::sig_atomic_t interruptPending = 0;

void onInterrupt(int) {
  if (interruptPending != 0) {
    ::signal(SIGINT, SIG_DFL);
    ::raise(SIGINT);
  }
  interruptPending = 1;
}

enum class Wait { Key, Interrupted, Failed };

Wait waitForKey(const std::function<void()>& idle) {
  for (;;) {
    if (interruptPending != 0) return Wait::Interrupted;
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&terminal, 1, kIdleTickMs);
    if (ready > 0) return Wait::Key;
    if (ready < 0 && errno != EINTR) return Wait::Failed;
    if (ready == 0 && idle) idle();
  }
}

}  // namespace

TerminalLineSource::TerminalLineSource(std::function<void()> idle) : idle_(std::move(idle)) {
  using_history();
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, &previousInterrupt_);
}

TerminalLineSource::~TerminalLineSource() { ::sigaction(SIGINT, &previousInterrupt_, nullptr); }

std::optional<std::string> TerminalLineSource::readLine(const std::string& prompt) {
  FinishedLine& finished = finishedLine();
  finished = FinishedLine{};
  rl_callback_handler_install(prompt.c_str(), takeLine);
  while (!finished.done) {
    const Wait wait = waitForKey(idle_);
    if (wait == Wait::Interrupted) {
      interruptPending = 0;
      finished = FinishedLine{true, std::string(kEscapeAnswer)};
      editor::writeUtf8("^C\n");
      break;
    }
    if (wait == Wait::Failed) {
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
  if (!line.empty() && line != kEscapeAnswer) add_history(line.c_str());
  // The terminal echoed the line and its line end.
  editor::markLineStart();
  return line;
}

}  // namespace hostcad::app
