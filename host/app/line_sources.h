// Where the command line's input comes from when it is not a person at a terminal: a script
// file, or standard input.
#pragma once

#include <fstream>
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

}  // namespace hostcad::app
