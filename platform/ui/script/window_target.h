// Which open window the window lines address: the one chosen with ~window, else the modal
// dialog that runs, else the newest open window.
#pragma once

#include <string>

#include "gui/win_user.h"

namespace platform::ui {

HWND addressedWindow();
void chooseWindow(HWND window);
// Finds an open top-level window by caption (UTF-8) or by template id.
HWND findWindowByName(const std::string& captionOrId);

// A modal loop addresses its dialog while it runs, then gives the choice back.
void beginModal(HWND dialog);
void endModal(HWND dialog);
HWND innermostModal();

}  // namespace platform::ui
