// The modal loop of a dialog: it shows the dialog, takes window lines from the host's input
// until the dialog ends, and hides it again.
#pragma once

#include "gui/win_user.h"

namespace platform::ui {

INT_PTR runModalLoop(HWND dialog);

}  // namespace platform::ui
