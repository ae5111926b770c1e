#include "ui/script/script_commands.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include "text/utf.h"
#include "ui/render/snapshot.h"
#include "ui/script/window_dump.h"
#include "ui/script/window_target.h"
#include "ui/window/edit_field.h"
#include "ui/window/focus.h"
#include "ui/window/message_loop.h"
#include "ui/window/window.h"

namespace platform::ui {
namespace {

struct Line {
  std::string text;     // the whole line, for messages
  std::string command;  // after '~'
  std::string rest;     // after the command and one blank
};

Line split(const std::string& raw) {
  Line l;
  std::size_t start = raw.find_first_not_of(" \t");
  l.text = raw.substr(start == std::string::npos ? raw.size() : start);
  while (!l.text.empty() && (l.text.back() == '\r' || l.text.back() == '\n')) l.text.pop_back();
  // For "~type 12 abc" the command is type and the rest is "12 abc"; only the first blank is
  // taken, so further ones stay in the rest.
  std::string body = l.text.empty() ? "" : l.text.substr(1);
  std::size_t space = body.find(' ');
  l.command = body.substr(0, space);
  l.rest = space == std::string::npos ? "" : body.substr(space + 1);
  return l;
}

class Runner {
 public:
  Runner(const Line& line, std::ostream& out, std::ostream& err) : line_(line), out_(out), err_(err) {}

  bool run() {
    const std::string& c = line_.command;
    if (c == "wait") return wait();
    if (c == "window") return choose();
    HWND target = addressedWindow();
    if (target == nullptr) return fail("no window is open");
    target_ = target;
    if (c == "click") return click();
    if (c == "type") return type();
    if (c == "key") return key();
    if (c == "text") return text();
    if (c == "close") {
      SendMessageW(target_, WM_CLOSE, 0, 0);
      return true;
    }
    if (c == "snapshot") return snapshot();
    if (c == "dump") {
      dispatchPending();
      dumpWindowTree(target_, out_);
      return true;
    }
    return fail("unknown window command \"~" + c + "\"");
  }

 private:
  bool fail(const std::string& why) {
    err_ << line_.text << ": " << why << "\n";
    return false;
  }

  std::string caption() const {
    Window* w = findWindow(target_);
    return w == nullptr ? std::string() : "\"" + platform::toUtf8(w->text) + "\"";
  }

  // The control named by the first word of the rest, with the words after it.
  Window* control(std::string& after) {
    std::istringstream words(line_.rest);
    std::string id;
    words >> id;
    char* end = nullptr;
    // The test of end refuses words such as 12x, which strtol alone would read as 12.
    long value = std::strtol(id.c_str(), &end, 10);
    if (id.empty() || *end != '\0') {
      fail("expected a control id");
      return nullptr;
    }
    // One blank after the id is dropped and the others are kept, so 12 and abc with two blanks
    // between them give a text that starts with one blank.
    std::size_t at = line_.rest.find(id) + id.size();
    after = at < line_.rest.size() ? line_.rest.substr(at + 1) : "";
    Window* w = findWindow(GetDlgItem(target_, static_cast<int>(value)));
    if (w == nullptr) fail("no control " + id + " in " + caption());
    return w;
  }

  // A person cannot use a control that is hidden or disabled; the line is then a no-op.
  bool usable(const Window& w, const char* what) {
    if (isVisible(w) && isEnabled(w)) return true;
    out_ << line_.text << ": the " << what << " " << w.id << " is " << (isVisible(w) ? "disabled" : "hidden") << "\n";
    return false;
  }

  bool click() {
    std::string after;
    Window* w = control(after);
    if (w == nullptr) return false;
    if (w->kind != WindowKind::Button) return fail("control " + std::to_string(w->id) + " is not a button");
    if (!usable(*w, "button")) return true;
    // Only the handle is used from here on, as w would dangle if the change of focus led to the
    // control being destroyed.
    HWND button = w->handle;
    SetFocus(button);
    SendMessageW(button, BM_CLICK, 0, 0);
    return true;
  }

  bool type() {
    std::string text;
    Window* w = control(text);
    if (w == nullptr) return false;
    if (w->kind != WindowKind::Edit) return fail("control " + std::to_string(w->id) + " is not an edit field");
    if (!usable(*w, "edit field")) return true;
    if ((w->style & ES_READONLY) != 0) {
      out_ << line_.text << ": the edit field " << w->id << " is read-only\n";
      return true;
    }
    HWND edit = w->handle;
    SetFocus(edit);
    std::u16string wide = platform::fromUtf8(text);
    // This replaces the whole text of the field; with nothing after the id it is emptied.
    SetWindowTextW(edit, wide.c_str());
    return true;
  }

  // The keys an edit field handles itself, on the window's focused field.
  std::optional<bool> editKey(const std::string& name) {
    static const std::map<std::string, void (*)(Window&)> keys = {
        {"left", [](Window& e) { moveCaret(e, CaretMove::Left, false); }},
        {"right", [](Window& e) { moveCaret(e, CaretMove::Right, false); }},
        {"home", [](Window& e) { moveCaret(e, CaretMove::Home, false); }},
        {"end", [](Window& e) { moveCaret(e, CaretMove::End, false); }},
        {"shift+left", [](Window& e) { moveCaret(e, CaretMove::Left, true); }},
        {"shift+right", [](Window& e) { moveCaret(e, CaretMove::Right, true); }},
        {"shift+home", [](Window& e) { moveCaret(e, CaretMove::Home, true); }},
        {"shift+end", [](Window& e) { moveCaret(e, CaretMove::End, true); }},
        {"backspace", deleteBackward},
        {"delete", deleteForward},
        {"ctrl+a", selectAll},
        {"ctrl+c", [](Window& e) { copySelection(e); }},
        {"ctrl+x", cutSelection},
        {"ctrl+v", [](Window& e) { pasteInto(e.handle); }},
    };
    auto it = keys.find(name);
    if (it == keys.end()) return std::nullopt;
    Window* edit = focusedEdit();
    if (edit == nullptr) return fail("no edit field has the focus in " + caption());
    it->second(*edit);
    return true;
  }

  Window* focusedEdit() {
    Window* top = findWindow(target_);
    Window* focused = top == nullptr ? nullptr : findWindow(top->focus);
    return focused != nullptr && focused->kind == WindowKind::Edit ? focused : nullptr;
  }

  // Text typed at the caret of the focused field, as the keyboard types it.
  bool text() {
    Window* edit = focusedEdit();
    if (edit == nullptr) return fail("no edit field has the focus in " + caption());
    if ((edit->style & ES_READONLY) != 0) {
      out_ << line_.text << ": the edit field " << edit->id << " is read-only\n";
      return true;
    }
    typeInto(*edit, platform::fromUtf8(line_.rest));
    return true;
  }

  bool key() {
    std::string name = line_.rest;
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (auto done = editKey(name)) return *done;
    DialogKey k;
    if (name == "enter" || name == "return") {
      k = DialogKey::Enter;
    } else if (name == "esc" || name == "escape") {
      k = DialogKey::Escape;
    } else if (name == "tab") {
      k = DialogKey::Tab;
    } else if (name == "shift+tab") {
      k = DialogKey::ShiftTab;
    } else if (name == "space") {
      k = DialogKey::Space;
    } else {
      return fail("unknown key \"" + line_.rest +
                  "\" (Enter, Esc, Tab, Shift+Tab, Space, or in an edit field Left, Right, Home, End with or "
                  "without Shift+, Backspace, Delete, Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V)");
    }
    if (!pressDialogKey(target_, k)) return fail(caption() + " is not a dialog");
    return true;
  }

  bool wait() {
    char* end = nullptr;
    double seconds = std::strtod(line_.rest.c_str(), &end);
    // Written as !(seconds >= 0) the test also refuses NaN, and the upper limit keeps the rounding
    // in range; 1.5 becomes 1500 milliseconds.
    if (line_.rest.empty() || *end != '\0' || !(seconds >= 0) || seconds > 1e6) {
      return fail("expected a number of seconds");
    }
    letTimePass(std::llround(seconds * 1000));
    return true;
  }

  bool snapshot() {
    if (line_.rest.empty()) return fail("expected a file name");
    // Messages still waiting are handled first, so that the picture includes what they change.
    dispatchPending();
    std::string why = writeSnapshot(target_, line_.rest);
    return why.empty() ? true : fail(why);
  }

  bool choose() {
    HWND window = findWindowByName(line_.rest);
    if (window == nullptr) return fail("no open window is called \"" + line_.rest + "\"");
    chooseWindow(window);
    return true;
  }

  // A reference, so the Line must outlive the Runner; runWindowLine keeps it in a local.
  const Line& line_;
  std::ostream& out_;
  std::ostream& err_;
  HWND target_ = nullptr;
};

}  // namespace

bool runWindowLine(const std::string& raw, std::ostream& out, std::ostream& err) {
  Line line = split(raw);
  bool done = Runner(line, out, err).run();
  // Also done after a failed line, so messages left by one line are handled before the next.
  dispatchPending();
  return done;
}

}  // namespace platform::ui
