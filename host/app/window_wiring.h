// Joins the window system to the host's input: modal dialogs read their '~' lines from the one
// input stream, '~' lines between commands go to the open windows, and pending window messages
// run after each command.
#pragma once

namespace hostcad::app {

void joinWindowSystem();
// The input has ended: a modal dialog still open is closed, and it is said.
void finishWindowInput();
int windowErrorCount();

}  // namespace hostcad::app
