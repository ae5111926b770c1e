// The host's side of window scripting, and the modal loop that takes its lines from the
// host's input.
#include "ui/script_driver.h"

#include <iostream>

#include "text/utf.h"
#include "ui/render/snapshot.h"
#include "ui/script/modal_loop.h"
#include "ui/script/script_commands.h"
#include "ui/script/window_target.h"
#include "ui/window/focus.h"
#include "ui/window/message_loop.h"
#include "ui/window/window.h"
#include "ui/window/window_backend.h"

namespace platform {
namespace {

// State shared by the host's calls and the modal loops. An empty source counts as ended input, and
// inputEnded stays set until setLineSource brings a new source. The streams are borrowed, so they
// must outlive their use here.
struct Driver {
  LineSource source;
  std::ostream* out = &std::cout;
  std::ostream* err = &std::cerr;
  bool inputEnded = false;
  int errors = 0;
};

Driver& driver() {
  static Driver d;
  return d;
}

std::string captionOf(HWND handle) {
  ui::Window* w = ui::findWindow(handle);
  return w == nullptr ? std::string() : platform::toUtf8(w->text);
}

// A handle that no longer resolves counts as ended, so this can be asked after messages that may
// have destroyed the dialog.
bool isEnded(HWND dialog) {
  ui::Window* w = ui::findWindow(dialog);
  return w == nullptr || w->ended || w->destroying;
}

// Closes a modal dialog whose input has run out, as Esc would; a dialog that does not end on
// Esc is ended with IDCANCEL all the same, so the loop cannot wait for input forever.
void closeForInputEnd(HWND dialog, std::ostream& err) {
  err << "hostcad: the input ended while the dialog \"" << captionOf(dialog) << "\" was open; it is closed with Esc\n";
  ui::setActiveWindow(dialog);
  ui::pressDialogKey(dialog, ui::DialogKey::Escape);
  // The Esc command may only post what ends the dialog, so the queue runs before the check below.
  ui::dispatchPending();
  if (!isEnded(dialog)) EndDialog(dialog, IDCANCEL);
}

}  // namespace

void setLineSource(LineSource nextLine) {
  driver().source = std::move(nextLine);
  driver().inputEnded = false;
}

void setScriptOutput(std::ostream& out, std::ostream& err) {
  driver().out = &out;
  driver().err = &err;
}

bool isWindowLine(const std::string& line) {
  std::size_t start = line.find_first_not_of(" \t");
  return start != std::string::npos && line[start] == '~';
}

namespace {

// Unlike isWindowLine, this also trims a carriage return, so " ^C\r" matches while "^C x" does
// not.
bool isEscapeLine(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t\r");
  const std::size_t end = line.find_last_not_of(" \t\r");
  return start != std::string::npos && line.compare(start, end - start + 1, "^C") == 0;
}

}  // namespace

bool handleScriptLine(const std::string& line, std::ostream& out, std::ostream& err) {
  if (!isWindowLine(line)) {
    err << line << ": not a window line\n";
    ++driver().errors;
    return false;
  }
  bool done = ui::runWindowLine(line, out, err);
  if (!done) ++driver().errors;
  return done;
}

void onInputEnd(std::ostream& err) {
  driver().inputEnded = true;
  // Only the innermost dialog is closed here. An outer modal loop sees inputEnded when control
  // returns to it and closes its own dialog.
  if (HWND modal = ui::innermostModal(); modal != nullptr && !isEnded(modal)) closeForInputEnd(modal, err);
}

void runPendingWindowMessages() { ui::dispatchPending(); }

bool writeWindowPicture(const std::string& window, const std::string& pngPath, std::ostream& err) {
  HWND target = window.empty() ? ui::addressedWindow() : ui::findWindowByName(window);
  if (target == nullptr) {
    err << (window.empty() ? "no window is open" : "no open window is called \"" + window + "\"") << "\n";
    return false;
  }
  // Pending messages and paints run first, so the picture shows the window's current state.
  ui::dispatchPending();
  std::string why = ui::writeSnapshot(target, pngPath);
  if (!why.empty()) err << why << "\n";
  return why.empty();
}

int windowScriptErrorCount() { return driver().errors; }

namespace ui {

INT_PTR runModalLoop(HWND dialog) {
  Window* window = findWindow(dialog);
  if (window == nullptr) return -1;
  HWND owner = window->owner;
  bool disabledOwner = owner != nullptr && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  beginModal(dialog);
  if (!isEnded(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  Driver& d = driver();
  WindowBackend* backend = windowBackend();
  bool ranOnScreen = backend != nullptr && backend->runModal(dialog, [dialog] { return isEnded(dialog); });
  while (!ranOnScreen) {
    dispatchPending();
    if (isEnded(dialog)) break;
    if (backend != nullptr) backend->keepUp();
    std::optional<std::string> line;
    if (!d.inputEnded && d.source) line = d.source();
    if (!line) {
      d.inputEnded = true;
      closeForInputEnd(dialog, *d.err);
      continue;
    }
    if (isEscapeLine(*line)) {
      // "^C" is Esc at every prompt, a dialog's included.
      if (!runWindowLine("~key Esc", *d.out, *d.err)) ++d.errors;
    } else if (isWindowLine(*line)) {
      if (!runWindowLine(*line, *d.out, *d.err)) ++d.errors;
    } else if (line->find_first_not_of(" \t\r") != std::string::npos) {
      *d.err << *line << ": not a window line, and the dialog \"" << captionOf(dialog)
             << "\" is open (window lines start with ~)\n";
      ++d.errors;
    }
  }
  Window* ended = findWindow(dialog);
  INT_PTR result = ended != nullptr && ended->ended ? ended->result : IDCANCEL;
  if (ended != nullptr) ShowWindow(dialog, SW_HIDE);
  endModal(dialog);
  if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  dispatchPending();
  return result;
}

}  // namespace ui
}  // namespace platform
