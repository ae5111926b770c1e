// How windows look: the frame and caption of a top-level window, and each kind of control,
// drawn into the top-level window's picture.
#pragma once

#include "gui/win_gdi.h"
#include "ui/window/window.h"

namespace platform::ui {

void paintFrame(Window& topLevel);

// Draws a control through its paint DC, whose colours the parent's control-colour answer has
// set; brush fills the control's background.
void paintControl(Window& control, HDC dc, HBRUSH brush);

}  // namespace platform::ui
