/*
 * Prints a top-level window and the windows below it as text, one line each, indented two spaces
 * per level. The tree is walked depth first in child order, and the top window is passed all the
 * way down because it alone records which control has the focus.
 */
#include "ui/script/window_dump.h"

#include "text/utf.h"
#include "ui/window/window.h"

namespace platform::ui {
namespace {

// Keeps a text on one output line: a quote or backslash gets a backslash before it, and a newline
// becomes the two characters \n.
std::string quoted(const std::u16string& text) {
  std::string out = "\"";
  for (char c : platform::toUtf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void line(const Window& w, const Window& top, int depth, std::ostream& out) {
  // A top-level window shows its template id, a control its own id. The states come from the
  // window's own style bits, so a visible control in a hidden dialog still prints "visible".
  out << std::string(2 * depth, ' ') << kindName(w.kind) << ' ' << (w.parent == nullptr ? w.templateId : w.id) << ' '
      << quoted(w.text) << ((w.style & WS_VISIBLE) != 0 ? " visible" : " hidden")
      << ((w.style & WS_DISABLED) != 0 ? " disabled" : " enabled");
  if (w.parent != nullptr && (w.style & WS_TABSTOP) != 0) out << " tabstop";
  if (w.kind == WindowKind::Edit && (w.style & ES_READONLY) != 0) out << " readonly";
  if (w.kind == WindowKind::Button && (w.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) out << " default";
  if (w.image != nullptr) out << (w.imageType == IMAGE_ICON ? " icon" : " bitmap");
  if (w.parent != nullptr && top.focus == w.handle) out << " focused";
  if (w.parent == nullptr && w.modal) out << " modal";
  out << " rect=" << w.rect.left << ',' << w.rect.top << ',' << w.rect.right << ',' << w.rect.bottom << '\n';
}

void dump(const Window& w, const Window& top, int depth, std::ostream& out) {
  line(w, top, depth, out);
  for (HWND child : w.children) {
    if (const Window* c = findWindow(child)) dump(*c, top, depth + 1, out);
  }
}

}  // namespace

void dumpWindowTree(HWND handle, std::ostream& out) {
  if (const Window* top = findWindow(handle)) dump(*top, *top, 0, out);
}

}  // namespace platform::ui
