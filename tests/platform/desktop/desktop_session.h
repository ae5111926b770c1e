// The desktop of a test process: its own Xvfb, GTK started on it through the backend as hostcad
// starts it, and the window model on the real clock.
#pragma once

#include <functional>
#include <string>

#include "screen_user.h"

namespace desktoptest {

// Starts the server and the desktop on first use, at that many device pixels per window pixel
// (GTK's scale); they last until the process ends.
const std::string& desktopDisplay(int scale = 1);

// Ends the test's X server under the desktop, as a lost display connection.
void stopDesktopServer();

// Runs the GTK main loop until done() holds; false when it still does not after a generous
// deadline. The loop wakes now and then to look again, for what it waits on may happen in
// the X server rather than in this process.
bool runUntil(const std::function<bool()>& done);

// The screen shows this picture of the window at this place.
bool screenShows(ScreenUser& user, const Place& place, const Picture& expected);

}  // namespace desktoptest
