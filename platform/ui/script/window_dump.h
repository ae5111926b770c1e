// The window tree as text: one line per window, ids, kinds, texts, states and rectangles in
// screen pixels.
#pragma once

#include <ostream>

#include "gui/win_user.h"

namespace platform::ui {

void dumpWindowTree(HWND topLevel, std::ostream& out);

}  // namespace platform::ui
