// Feeds the editor's input stream from lines given by the test, as a script would.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "editor/input_stream.h"

class ScriptedLines : public hostcad::editor::LineSource {
 public:
  explicit ScriptedLines(std::deque<std::string> lines) : lines_(std::move(lines)) {}
  std::optional<std::string> readLine(const std::string&) override {
    if (lines_.empty()) return std::nullopt;
    std::string line = lines_.front();
    lines_.pop_front();
    return line;
  }
  bool showsTyping() const override { return false; }

 private:
  std::deque<std::string> lines_;
};

inline void feed(std::deque<std::string> lines) {
  hostcad::editor::InputStream::instance().setSource(std::make_unique<ScriptedLines>(std::move(lines)));
}
