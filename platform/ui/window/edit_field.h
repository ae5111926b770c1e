// What the keyboard and the pointer do to an edit field: a caret between characters, and a
// selection from an anchor to the caret. Positions count UTF-16 units of the text and stand only
// where a reader sees a character begin (a letter with its combining marks, a surrogate pair,
// is one character). Every change of the text goes through WM_SETTEXT, so the dialog hears
// EN_CHANGE, and what GetWindowText reads is exactly the text typed.
#pragma once

#include <string_view>
#include <utility>

#include "ui/window/window.h"

namespace platform::ui {

class TextLine;

// Where an edit field's text stands, in the field's own pixels.
RECT editTextBox(const Window& edit);
// The x of the text's start in the field: aligned as its style says while the text fits,
// scrolled to keep the caret in view once it does not.
int editTextOrigin(const Window& edit, const TextLine& line);
// The font an edit field's text is drawn in: its dialog's.
const FontSpec& editFont(const Window& edit);

// The selected range, first and last, clamped to the text; empty when first == last.
std::pair<std::size_t, std::size_t> editSelection(const Window& edit);

enum class CaretMove { Left, Right, Home, End };
// Moves the caret; extend keeps the anchor where it is (Shift held), so the selection grows.
void moveCaret(Window& edit, CaretMove move, bool extend);
// The caret to the character boundary nearest a point x pixels from the field's left edge.
void moveCaretToPoint(Window& edit, int x, bool extend);
// The caret to a position, or to the nearest boundary before it.
void setCaret(Window& edit, std::size_t index, bool extend);
void selectAll(Window& edit);

// Typing: the text (control characters left out, line ends kept only where the field has
// lines) replaces the selection, and the caret stands after it.
void typeInto(Window& edit, std::u16string_view text);
// Backspace and Delete: the selection goes, or else the character before (after) the caret.
void deleteBackward(Window& edit);
void deleteForward(Window& edit);

// The clipboard keys. Copying an empty selection leaves the clipboard as it was.
void copySelection(const Window& edit);
void cutSelection(Window& edit);
void pasteInto(HWND edit);

}  // namespace platform::ui
