// Keyboard focus and the keys a dialog handles itself: each top-level window remembers its
// focused control; the keyboard goes to the window the script addresses.
#pragma once

#include "ui/window/window.h"

namespace platform::ui {

// Moves the focus within a top-level window (null: no control has it), telling the old and
// the new control.
void setFocusIn(Window& topLevel, HWND control);

// The window that keys go to: the chosen top-level window's focused control.
HWND focusedWindow();
void setActiveWindow(HWND topLevel);
HWND activeWindow();

// The next (or previous) control in tab order that can take the focus, from the focused one.
HWND nextTabStop(Window& dialog, bool backwards);

enum class DialogKey { Enter, Escape, Tab, ShiftTab, Space };
// Handles a key as a dialog does; false when the window has no such handling.
bool pressDialogKey(HWND dialog, DialogKey key);

}  // namespace platform::ui
