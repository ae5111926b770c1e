// The one input stream that feeds the command prompt, the prompts of commands and the
// windows of modules. A line source gives whole lines (a script's, or the terminal's);
// the stream cuts them into answers the way CAD scripts are read: a space or a line end
// ends an answer, except at prompts that take spaces, where only the line end does.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hostcad::editor {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // Shows the prompt (or not) and returns the next line without its line end; none at the end.
  virtual std::optional<std::string> readLine(const std::string& prompt) = 0;
  // Whether a person sees what was typed as it is typed (a terminal), or the host must
  // echo the answers after their prompts (a script).
  virtual bool showsTyping() const = 0;
};

// Word: a space or line end ends the answer; Line: only a line end does; Command: as Word, but
// a line that starts with "(" is an expression and is taken whole.
enum class AnswerMode { Word, Line, Command };

class InputStream {
 public:
  static InputStream& instance();

  void setSource(std::unique_ptr<LineSource> source);
  // Lines that start with '~' are for windows; the handler takes them wherever they come.
  void setWindowLineHandler(std::function<void(const std::string&)> handler);

  // The next answer to a prompt; none when the input has ended. In Word mode an answer 'NAME
  // goes to the transparent-command handler, and the prompt is asked again when it returns.
  std::optional<std::string> answer(const std::string& prompt, AnswerMode mode);
  void setTransparentCommandHandler(std::function<void(const std::string& name)> handler);
  // The rest of the current line, or the next whole line, as it stands (for window loops).
  std::optional<std::string> rawLine(const std::string& prompt);
  // Answers given by a program (a LISP (command ...) call), taken before anything is read.
  void inject(std::deque<std::string> answers);
  std::optional<std::string> takeInjected();
  // Drops what is left of the current line and of the injected answers (after an error, as
  // Esc would).
  void discardPending();
  bool hasPending() const { return pending_.has_value(); }
  // How the answer being asked for is cut (a front end lets Space end the answer in Word mode).
  AnswerMode askingMode() const { return askingMode_; }

 private:
  std::optional<std::string> freshLine(const std::string& prompt, bool routeWindowLines);
  std::optional<std::string> nextAnswer(const std::string& prompt, AnswerMode mode);
  std::unique_ptr<LineSource> source_;
  std::function<void(const std::string&)> windowLineHandler_;
  std::function<void(const std::string&)> transparentHandler_;
  std::optional<std::string> pending_;
  std::deque<std::string> injected_;
  AnswerMode askingMode_ = AnswerMode::Command;
};

}  // namespace hostcad::editor
