// Where the window model shows its top-level windows. Headless (no backend) the model keeps its
// pictures to itself; a desktop backend mirrors each shown top-level window on the screen and
// runs modal dialogs in its own event loop.
#pragma once

#include <functional>

#include "ui/window/window.h"

namespace platform::ui {

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  virtual void shown(Window& topLevel) = 0;
  virtual void hidden(Window& topLevel) = 0;
  virtual void painted(Window& topLevel) = 0;  // its picture has changed
  virtual void placed(Window& topLevel) = 0;   // the model moved or resized it
  virtual void destroyed(HWND topLevel) = 0;   // already gone from the model
  // Runs a modal dialog's loop until ended() holds; false when the dialog is to take its lines
  // from the host's input as it does headless.
  virtual bool runModal(HWND dialog, const std::function<bool()>& ended) = 0;
  // Lets the screen keep up while a modal loop takes its lines from the host's input.
  virtual void keepUp() = 0;
};

// Null: headless.
void setWindowBackend(WindowBackend* backend);
WindowBackend* windowBackend();

}  // namespace platform::ui
