// The window model's backend on the desktop: a WindowView for each top-level window the model
// shows, and modal dialogs that run the GTK main loop nested until they end.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ui/desktop/window_view.h"
#include "ui/window/window_backend.h"

namespace platform::desktop {

class DesktopBackend : public ui::WindowBackend {
 public:
  DesktopBackend() = default;
  ~DesktopBackend() override;
  DesktopBackend(const DesktopBackend&) = delete;
  DesktopBackend& operator=(const DesktopBackend&) = delete;

  void setMainWindow(GtkWindow* window) { main_ = window; }
  void setFollowInput(bool follow) { followInput_ = follow; }

  void shown(ui::Window& topLevel) override;
  void hidden(ui::Window& topLevel) override;
  void painted(ui::Window& topLevel) override;
  void placed(ui::Window& topLevel) override;
  void destroyed(HWND topLevel) override;
  bool runModal(HWND dialog, const std::function<bool()>& ended) override;
  void keepUp() override;

 private:
  WindowView* find(HWND handle);
  static gboolean freeRetired(gpointer self);

  std::map<HWND, std::unique_ptr<WindowView>> views_;
  // Views whose windows are gone but whose GTK signal may still be on the stack.
  std::vector<std::unique_ptr<WindowView>> retired_;
  guint freeing_ = 0;
  GtkWindow* main_ = nullptr;
  bool followInput_ = false;
};

}  // namespace platform::desktop
