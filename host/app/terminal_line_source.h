// The interactive command line at a terminal, with line editing (emacs keys) and history.
// While no key comes, idle runs every few hundredths of a second, so window timers go on
// while a person speaks or thinks. Esc and Ctrl-C answer "^C", which is Esc at every prompt;
// Ctrl-C pressed twice while a command is busy ends hostcad as it would any program.
#pragma once

#include <histedit.h>
#include <signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/input_stream.h"

namespace hostcad::app {

class TerminalLineSource : public editor::LineSource {
 public:
  explicit TerminalLineSource(std::function<void()> idle);
  ~TerminalLineSource() override;
  TerminalLineSource(const TerminalLineSource&) = delete;
  TerminalLineSource& operator=(const TerminalLineSource&) = delete;

  std::optional<std::string> readLine(const std::string& prompt) override;
  bool showsTyping() const override { return true; }

 private:
  struct EditorDeleter {
    void operator()(EditLine* editor) const { el_end(editor); }
  };
  struct HistoryDeleter {
    void operator()(HistoryW* history) const { history_wend(history); }
  };

  static wchar_t* promptOf(EditLine* editor);
  static int readCharacter(EditLine* editor, wchar_t* character);
  static TerminalLineSource& of(EditLine* editor);
  // The next byte typed, running idle while none comes; -1 at the end of the input or when
  // the line is cancelled (Esc, Ctrl-C).
  int nextByte();

  std::function<void()> idle_;
  std::unique_ptr<HistoryW, HistoryDeleter> history_;
  std::unique_ptr<EditLine, EditorDeleter> editor_;
  std::wstring prompt_;
  int aheadByte_ = -1;  // read while telling Esc from the start of a key's sequence
  bool cancelled_ = false;
  struct sigaction previousInterrupt_ {};
  struct sigaction previousResize_ {};
};

}  // namespace hostcad::app
