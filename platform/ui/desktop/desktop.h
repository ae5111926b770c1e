// The desktop backend of the window model: every top-level window the model shows becomes a GTK
// window painted from the model's own picture, and pointer, keys, input-method text, moves and the
// close box go back into the model. The host calls these; nothing here changes a headless run.
#pragma once

#include <functional>
#include <string>

typedef struct _GtkWindow GtkWindow;

namespace platform::desktop {

// Opens the display and starts GTK (its X11 backend first, so that windows can be placed where
// their owners put them, even under XWayland). False, with the reason in whyNot, when no display
// can be opened; nothing has changed then and the headless backend stays in charge.
bool startDesktop(int& argc, char**& argv, std::string& whyNot);

bool desktopActive();

// The host's main window: modal dialogs are transient for it and block it while they run.
void setMainWindow(GtkWindow* window);

// Runs one iteration of the GTK main loop (waiting for an event when block is true). The window
// model's posted messages, paints and timers run on the real clock in every iteration of the GTK
// main loop, this one or any other.
void runDesktopIteration(bool block);

// Interactively a modal dialog runs the GTK main loop until it ends. When a script drives the
// session on the desktop (to watch it run), set this: the dialog then takes its '~' lines from the
// host's input as it does headless, while its window shows.
void setDialogsFollowInput(bool follow);

// Called once when the display connection is lost, just before the process ends with status 1;
// the host saves what would otherwise be lost.
void setDisplayLostHandler(std::function<void()> handler);

}  // namespace platform::desktop
