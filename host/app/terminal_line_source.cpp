#include "app/terminal_line_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cwchar>

#include "editor/command_line.h"

namespace hostcad::app {

namespace {

constexpr int kIdleTickMs = 50;
// Keys such as the arrows send Esc and more bytes at once; an Esc with nothing after it within
// this time is the Esc key itself.
constexpr int kEscapeSequenceMs = 60;
constexpr int kHistorySize = 500;
// The answer that stands for Esc, as in scripts.
constexpr const char* kEscapeAnswer = "^C";

// Set by Ctrl-C; the next prompt takes it, as it takes keys typed ahead. A second one before a
// prompt has taken the first (a command busy for long) ends the program.
volatile std::sig_atomic_t interruptPending = 0;
volatile std::sig_atomic_t resized = 0;

void onInterrupt(int) {
  if (interruptPending != 0) {
    ::signal(SIGINT, SIG_DFL);
    ::raise(SIGINT);
  }
  interruptPending = 1;
}

void onResize(int) { resized = 1; }

void handle(int signal, void (*handler)(int), struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, &previous);
}

std::wstring wide(const std::string& utf8) {
  std::wstring text;
  std::mbstate_t state{};
  const char* at = utf8.data();
  const char* end = at + utf8.size();
  while (at < end) {
    wchar_t character = 0;
    const std::size_t used = std::mbrtowc(&character, at, static_cast<std::size_t>(end - at), &state);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
      text += L'?';
      state = {};
      ++at;
      continue;
    }
    text += character;
    at += used == 0 ? 1 : used;
  }
  return text;
}

std::string narrow(const wchar_t* text) {
  std::string utf8;
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  for (; *text != L'\0'; ++text) {
    const std::size_t length = std::wcrtomb(bytes, *text, &state);
    if (length != static_cast<std::size_t>(-1)) utf8.append(bytes, length);
  }
  return utf8;
}

// What readByte gives besides a byte.
constexpr int kInputEnd = -1;
constexpr int kTimedOut = -2;
constexpr int kInterrupted = -3;
constexpr int kEscape = 0x1b;

// A byte from the terminal within timeoutMs, or as long as it takes (timeoutMs -1), running
// idle meanwhile.
int readByte(int timeoutMs, const std::function<void()>& idle) {
  for (;;) {
    if (interruptPending != 0) return kInterrupted;
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&terminal, 1, timeoutMs < 0 ? kIdleTickMs : timeoutMs);
    if (ready > 0) {
      unsigned char byte = 0;
      const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
      if (got == 1) return byte;
      if (got < 0 && errno == EINTR) continue;
      return kInputEnd;
    }
    if (ready < 0 && errno != EINTR) return kInputEnd;
    if (ready == 0 && timeoutMs >= 0) return kTimedOut;
    if (ready == 0 && idle) idle();
  }
}

}  // namespace

TerminalLineSource::TerminalLineSource(std::function<void()> idle)
    : idle_(std::move(idle)), history_(history_winit()), editor_(el_init("hostcad", stdin, stdout, stderr)) {
  HistEventW event;
  history_w(history_.get(), &event, H_SETSIZE, kHistorySize);
  EditLine* editor = editor_.get();
  el_wset(editor, EL_CLIENTDATA, this);
  el_wset(editor, EL_EDITOR, L"emacs");
  el_wset(editor, EL_PROMPT, promptOf);
  el_wset(editor, EL_HIST, history_w, history_.get());
  el_wset(editor, EL_GETCFN, readCharacter);
  // The signals are this class's own: libedit is not to catch them.
  el_wset(editor, EL_SIGNAL, 0);
  el_source(editor, nullptr);
  handle(SIGINT, onInterrupt, previousInterrupt_);
  handle(SIGWINCH, onResize, previousResize_);
}

TerminalLineSource::~TerminalLineSource() {
  ::sigaction(SIGINT, &previousInterrupt_, nullptr);
  ::sigaction(SIGWINCH, &previousResize_, nullptr);
}

TerminalLineSource& TerminalLineSource::of(EditLine* editor) {
  void* self = nullptr;
  el_wget(editor, EL_CLIENTDATA, &self);
  return *static_cast<TerminalLineSource*>(self);
}

wchar_t* TerminalLineSource::promptOf(EditLine* editor) { return of(editor).prompt_.data(); }

int TerminalLineSource::nextByte() {
  int byte = aheadByte_ >= 0 ? aheadByte_ : readByte(-1, idle_);
  aheadByte_ = -1;
  if (resized != 0) {
    resized = 0;
    el_resize(editor_.get());
  }
  if (byte == kEscape) {
    const int next = readByte(kEscapeSequenceMs, {});
    if (next == kTimedOut) byte = kInterrupted;  // the Esc key itself
    if (next >= 0) aheadByte_ = next;            // a Ctrl-C right after stays pending
  }
  if (byte == kInterrupted) {
    interruptPending = 0;
    cancelled_ = true;
    return kInputEnd;
  }
  return byte;
}

int TerminalLineSource::readCharacter(EditLine* editor, wchar_t* character) {
  TerminalLineSource& self = of(editor);
  std::mbstate_t state{};
  for (;;) {
    const int byte = self.nextByte();
    if (byte < 0) return 0;
    const char narrowByte = static_cast<char>(byte);
    const std::size_t used = std::mbrtowc(character, &narrowByte, 1, &state);
    if (used == static_cast<std::size_t>(-2)) continue;  // more bytes of one character to come
    if (used == static_cast<std::size_t>(-1)) {
      state = {};
      continue;
    }
    return 1;
  }
}

std::optional<std::string> TerminalLineSource::readLine(const std::string& prompt) {
  prompt_ = wide(prompt);
  cancelled_ = false;
  // libedit shows the prompt before it leaves canonical mode; a Ctrl-D typed in that moment
  // would be taken by the line discipline and lost. Editing mode comes first, then the prompt.
  el_wset(editor_.get(), EL_PREP_TERM, 1);
  int count = 0;
  const wchar_t* typed = el_wgets(editor_.get(), &count);
  if (cancelled_) {
    editor::writeUtf8("^C\n");
    editor::markLineStart();
    return std::string(kEscapeAnswer);
  }
  if (typed == nullptr) {
    editor::writeUtf8("\n");
    return std::nullopt;
  }
  std::string line = narrow(typed);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty()) {
    HistEventW event;
    history_w(history_.get(), &event, H_ENTER, wide(line).c_str());
  }
  // The terminal echoed the line and its line end.
  editor::markLineStart();
  return line;
}

}  // namespace hostcad::app
