// The window model's work as a source of the GLib main loop: posted messages and paints as soon
// as there are any, window timers at their due time on the real clock. Every iteration of any
// GTK main loop (the host's, a modal dialog's nested one) runs it.
#pragma once

namespace platform::desktop {

void attachModelSource();

}  // namespace platform::desktop
