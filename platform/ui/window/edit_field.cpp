#include "ui/window/edit_field.h"

#include <algorithm>
#include <string>

#include "ui/render/text_line.h"
#include "ui/window/clipboard.h"

namespace platform::ui {
namespace {

bool bordered(const Window& edit) { return (edit.style & WS_BORDER) != 0 || (edit.exStyle & WS_EX_CLIENTEDGE) != 0; }

std::size_t clamped(const Window& edit, std::size_t index) { return std::min(index, edit.text.size()); }

// The stop at or before index (or after it), among a line's caret stops.
std::size_t stopAtOrBefore(const TextLine& line, std::size_t index) {
  const auto& stops = line.caretStops();
  auto it = std::upper_bound(stops.begin(), stops.end(), index);
  return it == stops.begin() ? 0 : *(it - 1);
}

std::size_t stopBefore(const TextLine& line, std::size_t index) {
  const auto& stops = line.caretStops();
  auto it = std::lower_bound(stops.begin(), stops.end(), index);
  return it == stops.begin() ? 0 : *(it - 1);
}

std::size_t stopAfter(const TextLine& line, std::size_t index) {
  const auto& stops = line.caretStops();
  auto it = std::upper_bound(stops.begin(), stops.end(), index);
  return it == stops.end() ? stops.back() : *it;
}

// Scrolls so that the caret is inside the field, and no further than the text needs.
void keepCaretInView(Window& edit, const TextLine& line) {
  RECT box = editTextBox(edit);
  int room = std::max(1, static_cast<int>(box.right - box.left) - 1);
  if (line.width() <= room) {
    edit.scroll = 0;
    return;
  }
  int x = line.caretX(edit.caret);
  if (x - edit.scroll > room) edit.scroll = x - room;
  if (x - edit.scroll < 0) edit.scroll = x;
  edit.scroll = std::clamp(edit.scroll, 0, line.width() - room);
}

void placeCaret(Window& edit, const TextLine& line, std::size_t index, bool extend) {
  edit.caret = index;
  if (!extend) edit.anchor = index;
  keepCaretInView(edit, line);
  invalidate(edit, false);
}

// The new text through WM_SETTEXT (the dialog hears of it), with the caret after the insert.
void replaceSelection(Window& edit, std::u16string_view inserted) {
  auto [first, last] = editSelection(edit);
  if (first == last && inserted.empty()) return;
  std::u16string text = edit.text.substr(0, first);
  text += inserted;
  text += edit.text.substr(last);
  HWND handle = edit.handle;
  SetWindowTextW(handle, text.c_str());
  // The dialog may have done anything on EN_CHANGE, even destroyed the field or set other text.
  Window* still = findWindow(handle);
  if (still == nullptr || still->text != text) return;
  TextLine line(still->text, editFont(*still));
  placeCaret(*still, line, first + inserted.size(), false);
}

bool editable(const Window& edit) { return edit.kind == WindowKind::Edit && (edit.style & ES_READONLY) == 0; }

}  // namespace

RECT editTextBox(const Window& edit) {
  int width = edit.rect.right - edit.rect.left;
  int height = edit.rect.bottom - edit.rect.top;
  int inset = bordered(edit) ? 2 : 0;
  return RECT{inset + 1, inset, width - inset - 1, height - inset};
}

int editTextOrigin(const Window& edit, const TextLine& line) {
  RECT box = editTextBox(edit);
  int room = box.right - box.left;
  if (line.width() > room - 1) return box.left - edit.scroll;
  DWORD align = edit.style & (ES_CENTER | ES_RIGHT);
  if (align == ES_CENTER) return box.left + (room - line.width()) / 2;
  if (align == ES_RIGHT) return box.right - line.width();
  return box.left;
}

const FontSpec& editFont(const Window& edit) {
  const Window* top = topLevelOf(edit.handle);
  return top != nullptr ? top->font : edit.font;
}

std::pair<std::size_t, std::size_t> editSelection(const Window& edit) {
  std::size_t caret = clamped(edit, edit.caret);
  std::size_t anchor = clamped(edit, edit.anchor);
  return {std::min(caret, anchor), std::max(caret, anchor)};
}

void moveCaret(Window& edit, CaretMove move, bool extend) {
  TextLine line(edit.text, editFont(edit));
  auto [first, last] = editSelection(edit);
  std::size_t caret = stopAtOrBefore(line, clamped(edit, edit.caret));
  std::size_t to = caret;
  switch (move) {
    case CaretMove::Left:
      // Without Shift an arrow first closes the selection at its own end.
      to = !extend && first != last ? first : stopBefore(line, caret);
      break;
    case CaretMove::Right:
      to = !extend && first != last ? last : stopAfter(line, caret);
      break;
    case CaretMove::Home:
      to = 0;
      break;
    case CaretMove::End:
      to = edit.text.size();
      break;
  }
  placeCaret(edit, line, to, extend);
}

void moveCaretToPoint(Window& edit, int x, bool extend) {
  TextLine line(edit.text, editFont(edit));
  placeCaret(edit, line, line.indexAt(x - editTextOrigin(edit, line)), extend);
}

void setCaret(Window& edit, std::size_t index, bool extend) {
  TextLine line(edit.text, editFont(edit));
  placeCaret(edit, line, stopAtOrBefore(line, clamped(edit, index)), extend);
}

void selectAll(Window& edit) {
  TextLine line(edit.text, editFont(edit));
  edit.anchor = 0;
  placeCaret(edit, line, edit.text.size(), true);
}

void typeInto(Window& edit, std::u16string_view text) {
  if (!editable(edit)) return;
  bool multiline = (edit.style & ES_MULTILINE) != 0;
  std::u16string typed;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    // A pasted line end is one, whichever form it came in.
    if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if ((unit == u'\n' || unit == u'\r') && multiline) typed += u"\r\n";
    if (unit >= 0x20 && unit != 0x7f) typed += unit;
  }
  if (!typed.empty()) replaceSelection(edit, typed);
}

void deleteBackward(Window& edit) {
  if (!editable(edit)) return;
  auto [first, last] = editSelection(edit);
  if (first == last && first > 0) {
    TextLine line(edit.text, editFont(edit));
    edit.anchor = stopBefore(line, first);
    edit.caret = first;
  }
  replaceSelection(edit, u"");
}

void deleteForward(Window& edit) {
  if (!editable(edit)) return;
  auto [first, last] = editSelection(edit);
  if (first == last && last < edit.text.size()) {
    TextLine line(edit.text, editFont(edit));
    edit.anchor = first;
    edit.caret = stopAfter(line, stopAtOrBefore(line, first));
  }
  replaceSelection(edit, u"");
}

void copySelection(const Window& edit) {
  auto [first, last] = editSelection(edit);
  if (first != last) clipboard().setText(edit.text.substr(first, last - first));
}

void cutSelection(Window& edit) {
  if (!editable(edit)) return;
  copySelection(edit);
  replaceSelection(edit, u"");
}

void pasteInto(HWND handle) {
  // The desktop's clipboard may answer through its event loop, in which the field can go.
  std::optional<std::u16string> text = clipboard().text();
  Window* edit = findWindow(handle);
  if (edit != nullptr && text) typeInto(*edit, *text);
}

}  // namespace platform::ui
