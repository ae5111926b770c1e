// What a person does to a window on the screen, turned into what the window model already
// understands: a click on a button is the click a '~click' line gives, typed text is set into the
// focused edit field as '~type' sets it, keys are the dialog's own keys, the close box is
// WM_CLOSE. No GTK here: points are in the top-level window's pixels from its top-left corner.
#pragma once

#include <string>

#include "ui/window/window.h"

namespace platform::desktop {

enum class WindowPart { Outside, Frame, Caption, CloseBox, Client };
WindowPart partAt(const ui::Window& topLevel, POINT at);

// The button or edit field under a point of the window; null where a click reaches no control.
HWND controlAt(const ui::Window& topLevel, POINT at);

// One top-level window's primary button: a button is clicked when the button goes down and up
// over it, and the close box likewise. A button shows pushed while the pointer holds it. A press
// in an edit field puts the caret there, and a drag from it selects.
class PointerInput {
 public:
  // What the press landed on; Caption means the caller starts moving the window.
  WindowPart press(HWND topLevel, POINT at);
  void move(HWND topLevel, POINT at);
  void release(HWND topLevel, POINT at);

 private:
  HWND pressedControl_ = nullptr;
  HWND pressedEdit_ = nullptr;  // a drag in it selects
  bool pressedCloseBox_ = false;
};

// Text an input method (or a plain key) committed, or pasted, into the focused edit field.
void typeText(HWND topLevel, const std::u16string& text);

enum class Key {
  Enter,
  Escape,
  Tab,
  ShiftTab,
  Space,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  SelectAll,
  Copy,
  Cut,
  Paste
};
// shift: Shift is held, so the caret keys extend the selection.
void pressKey(HWND topLevel, Key key, bool shift = false);

// True when the window's focused control is an edit field that takes typing.
bool focusTakesText(HWND topLevel);

}  // namespace platform::desktop
