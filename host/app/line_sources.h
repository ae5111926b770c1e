// Where the command line's input comes from: a script file, or a person at a terminal.
#pragma once

#include <signal.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "editor/input_stream.h"

namespace hostcad::app {

// Lines of a script file, or of standard input when it is not a terminal.
class StreamLineSource : public editor::LineSource {
 public:
  explicit StreamLineSource(std::istream& in) : in_(in) {}
  std::optional<std::string> readLine(const std::string& prompt) override;
  bool showsTyping() const override { return false; }

 private:
  std::istream& in_;
};

class FileLineSource : public StreamLineSource {
 public:
  explicit FileLineSource(std::unique_ptr<std::ifstream> file) : StreamLineSource(*file), file_(std::move(file)) {}

 private:
  std::unique_ptr<std::ifstream> file_;
};

// The interactive command line, with line editing and history. While no key comes, idle runs
// every few hundredths of a second: window timers go on while a person speaks or thinks.
// Ctrl-C is Esc (the answer "^C") at the prompt it comes to, as on older CAD command lines;
// pressed twice while a command is busy, it ends hostcad as it would any program.
class TerminalLineSource : public editor::LineSource {
 public:
  explicit TerminalLineSource(std::function<void()> idle);
  ~TerminalLineSource() override;
  TerminalLineSource(const TerminalLineSource&) = delete;
  TerminalLineSource& operator=(const TerminalLineSource&) = delete;
  std::optional<std::string> readLine(const std::string& prompt) override;
  bool showsTyping() const override { return true; }

 private:
  std::function<void()> idle_;
  struct sigaction previousInterrupt_ {};
};

}  // namespace hostcad::app
