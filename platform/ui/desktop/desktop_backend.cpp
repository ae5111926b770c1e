#include "ui/desktop/desktop_backend.h"

namespace platform::desktop {

DesktopBackend::~DesktopBackend() {
  // Windows destroyed after this (as the process ends) are the model's alone again.
  if (ui::windowBackend() == this) ui::setWindowBackend(nullptr);
  if (freeing_ != 0) g_source_remove(freeing_);
}

WindowView* DesktopBackend::find(HWND handle) {
  auto it = views_.find(handle);
  return it == views_.end() ? nullptr : it->second.get();
}

void DesktopBackend::shown(ui::Window& topLevel) {
  WindowView* view = find(topLevel.handle);
  if (view == nullptr) {
    // A dialog stays above the window that owns it: its owner's view, else the host's main window.
    WindowView* owner = find(topLevel.owner);
    GtkWindow* transientFor = owner != nullptr ? owner->gtkWindow() : main_;
    auto made = std::make_unique<WindowView>(topLevel.handle, transientFor);
    view = views_.emplace(topLevel.handle, std::move(made)).first->second.get();
  }
  view->show();
}

void DesktopBackend::hidden(ui::Window& topLevel) {
  if (WindowView* view = find(topLevel.handle)) view->hide();
}

void DesktopBackend::painted(ui::Window& topLevel) {
  if (WindowView* view = find(topLevel.handle)) view->repaint();
}

void DesktopBackend::placed(ui::Window& topLevel) {
  if (WindowView* view = find(topLevel.handle)) view->place();
}

void DesktopBackend::destroyed(HWND topLevel) {
  auto it = views_.find(topLevel);
  if (it == views_.end()) return;
  it->second->retire();
  retired_.push_back(std::move(it->second));
  views_.erase(it);
  if (freeing_ == 0) freeing_ = g_idle_add(freeRetired, this);
}

gboolean DesktopBackend::freeRetired(gpointer self) {
  auto* backend = static_cast<DesktopBackend*>(self);
  backend->retired_.clear();
  backend->freeing_ = 0;
  return G_SOURCE_REMOVE;
}

bool DesktopBackend::runModal(HWND, const std::function<bool()>& ended) {
  if (followInput_) return false;
  while (!ended()) g_main_context_iteration(nullptr, TRUE);
  return true;
}

void DesktopBackend::keepUp() {
  // What is waiting now, but no more: a window that keeps asking to be painted must not stall
  // the script.
  int budget = 1000;
  while (budget-- > 0 && g_main_context_iteration(nullptr, FALSE)) continue;
}

}  // namespace platform::desktop
