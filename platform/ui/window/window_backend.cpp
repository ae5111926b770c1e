#include "ui/window/window_backend.h"

namespace platform::ui {
namespace {

WindowBackend*& current() {
  static WindowBackend* backend = nullptr;
  return backend;
}

}  // namespace

void setWindowBackend(WindowBackend* backend) { current() = backend; }
WindowBackend* windowBackend() { return current(); }

}  // namespace platform::ui
