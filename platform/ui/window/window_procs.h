// The built-in window procedures: the dialog's default handling and the three control kinds.
#pragma once

#include "gui/win_user.h"

namespace platform::ui {

LRESULT dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT staticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends WM_COMMAND with a notification code to the control's parent.
void notifyParent(HWND control, WORD code);

}  // namespace platform::ui
