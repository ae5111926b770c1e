#include "ui/desktop/desktop.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <iostream>

#include "os/screen_size.h"
#include "ui/desktop/desktop_backend.h"
#include "ui/desktop/desktop_clipboard.h"
#include "ui/desktop/model_source.h"
#include "ui/window/window.h"

namespace platform::desktop {
namespace {

struct Desktop {
  bool active = false;
  DesktopBackend backend;
  DesktopClipboard clipboard;
  std::function<void()> displayLost;
};

Desktop& desktop() {
  static Desktop d;
  return d;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Xlib calls this when the connection to the X server breaks; it ends the process after it.
int onDisplayLost(Display*) {
  // What the host does to save its work may touch the dead connection and come back here.
  static bool reported = false;
  if (!reported) {
    reported = true;
    if (auto& lost = desktop().displayLost) lost();
  }
  std::cerr << "hostcad: the connection to the display " << environment("DISPLAY") << " was lost\n";
  std::cerr.flush();
  std::_Exit(1);
}

// GetSystemMetrics and the pictures follow the monitor the windows open on.
void takeScreenMetrics(GdkDisplay* display) {
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) return;
  GdkRectangle geometry;
  gdk_monitor_get_geometry(monitor, &geometry);
  setScreenSize(geometry.width, geometry.height);
  ui::setSurfaceScale(gdk_monitor_get_scale_factor(monitor));
}

}  // namespace

bool startDesktop(int& argc, char**& argv, std::string& whyNot) {
  Desktop& d = desktop();
  if (d.active) return true;
  const std::string x11 = environment("DISPLAY");
  const std::string wayland = environment("WAYLAND_DISPLAY");
  if (x11.empty() && wayland.empty()) {
    whyNot = "no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  // Only X11 lets a program put its windows where it wants them; XWayland offers it on Wayland.
  gdk_set_allowed_backends("x11,*");
  if (!gtk_init_check(&argc, &argv)) {
    whyNot = "cannot open the display " + (x11.empty() ? "WAYLAND_DISPLAY=" + wayland : "DISPLAY=" + x11);
    return false;
  }
  GdkDisplay* display = gdk_display_get_default();
  if (GDK_IS_X11_DISPLAY(display)) XSetIOErrorHandler(onDisplayLost);
  takeScreenMetrics(display);
  attachModelSource();
  ui::setWindowBackend(&d.backend);
  ui::setClipboard(&d.clipboard);
  d.active = true;
  // A window the model showed before the desktop started comes onto the screen now.
  for (HWND handle : ui::topLevelWindows()) {
    ui::Window* window = ui::findWindow(handle);
    if (window != nullptr && ui::isVisible(*window)) {
      ui::resizeSurface(*window);
      ui::invalidate(*window, true);
      d.backend.shown(*window);
    }
  }
  return true;
}

bool desktopActive() { return desktop().active; }

void setMainWindow(GtkWindow* window) { desktop().backend.setMainWindow(window); }

void runDesktopIteration(bool block) {
  if (desktop().active) g_main_context_iteration(nullptr, block ? TRUE : FALSE);
}

void setDialogsFollowInput(bool follow) { desktop().backend.setFollowInput(follow); }

void setDisplayLostHandler(std::function<void()> handler) { desktop().displayLost = std::move(handler); }

}  // namespace platform::desktop
