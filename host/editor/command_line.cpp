#include "editor/command_line.h"

#include <cstdio>
#include <string>
#include <utility>

#include "text/utf.h"

namespace hostcad::editor {

namespace {

struct OutputState {
  bool atLineStart = true;
  int errors = 0;
  OutputObserver observer;
};

OutputState& state() {
  static OutputState s;
  return s;
}

}  // namespace

void writeUtf8(std::string_view text) {
  if (text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  state().atLineStart = text.back() == '\n';
  if (state().observer) state().observer(text, false);
}

void writeText(std::u16string_view text) { writeUtf8(platform::toUtf8(text)); }

void startNewLine() {
  if (!state().atLineStart) writeUtf8("\n");
}

bool atLineStart() { return state().atLineStart; }

void markLineStart() { state().atLineStart = true; }

void reportError(std::string_view message) {
  std::fflush(stdout);
  std::fprintf(stderr, "hostcad: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  ++state().errors;
  if (state().observer) state().observer("hostcad: " + std::string(message) + "\n", true);
}

void reportWarning(std::string_view message) {
  std::string line = "hostcad: warning: " + std::string(message) + "\n";
  std::fflush(stdout);
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  if (state().observer) state().observer(line, true);
}

void setOutputObserver(OutputObserver observer) { state().observer = std::move(observer); }

int errorCount() { return state().errors; }

}  // namespace hostcad::editor
