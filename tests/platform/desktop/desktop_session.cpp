#include "desktop_session.h"

#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "ui/clock.h"
#include "ui/desktop/desktop.h"
#include "xvfb_server.h"

namespace desktoptest {

namespace {

XvfbServer& server() {
  static XvfbServer running;
  return running;
}

}  // namespace

const std::string& desktopDisplay(int scale) {
  XvfbServer& server = desktoptest::server();
  static bool started = [scale, &server] {
    setenv("GDK_SCALE", std::to_string(scale).c_str(), 1);
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    // The input method is GTK's own, whatever the developer's desktop uses; no session bus.
    setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    int argc = 1;
    static char name[] = "desktop_tests";
    static char* args[] = {name, nullptr};
    char** argv = args;
    std::string whyNot;
    if (!platform::desktop::startDesktop(argc, argv, whyNot)) throw std::runtime_error(whyNot);
    return true;
  }();
  (void)started;
  platform::Clock::instance().setVirtual(false);
  return server.display();
}

void stopDesktopServer() { server().stop(); }

bool runUntil(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Below GTK's redraw in priority: a look that takes longer than the period must not keep the
  // loop from painting.
  guint wake = g_timeout_add_full(
      G_PRIORITY_LOW, 10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
  while (!done() && std::chrono::steady_clock::now() < until) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(wake);
  return done();
}

bool screenShows(ScreenUser& user, const Place& place, const Picture& expected) {
  return runUntil([&] { return pixelsThatDiffer(user.grab(place), expected) == 0; });
}

}  // namespace desktoptest
