// How quickly a dialog of the window model answers on the desktop: from a click sent through
// XTest to the model's handling of the button, and from a change the model paints to the new
// pixels on the screen. Runs on a private Xvfb that it starts itself.
//
//   dialog_latency [--runs N]
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "desktop_session.h"
#include "ui_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
  std::printf("%-34s median %6.3f ms   p90 %6.3f ms   max %6.3f ms   (%zu runs)\n", what, at(0.5), at(0.9), ms.back(),
              ms.size());
}

desktoptest::Place placeOfControl(uitest::TestDialog& dialog, int id) {
  const RECT& r = uitest::windowOf(dialog.GetDlgItem(id)->m_hWnd).rect;
  return desktoptest::Place{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Lets the loop run for a while, so that the next change finds the screen idle, as a person's
// typing or a dialog's timer does.
void idleFor(int ms) {
  bool done = false;
  g_timeout_add(
      static_cast<guint>(ms),
      [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &done);
  while (!done) g_main_context_iteration(nullptr, TRUE);
}

// From a change of the field's text to the screen showing it. Back to back, each change comes
// right after the last frame, so GTK's frame clock (the monitor's refresh) paces it.
std::vector<double> repaintTimes(desktoptest::ScreenUser& user, uitest::TestDialog& dialog,
                                 const desktoptest::Place& field, int runs, bool idleFirst) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    if (idleFirst) idleFor(40);
    while (g_main_context_iteration(nullptr, FALSE)) continue;
    desktoptest::Picture shown = user.grab(field);
    Clock::time_point start = Clock::now();
    SetDlgItemTextW(dialog.m_hWnd, 1002, i % 2 == 0 ? u"审图人" : u"这里的尺寸");
    // The screen is read until it changes; GTK puts a whole frame up at once.
    while (desktoptest::pixelsThatDiffer(user.grab(field), shown) == 0) g_main_context_iteration(nullptr, FALSE);
    times.push_back(msSince(start));
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 200;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
  }
  uitest::LoadedModule module(UI_TEST_RESOURCES);
  const std::string& display = desktoptest::desktopDisplay();
  desktoptest::ScreenUser user(display);
  uitest::TestDialog dialog;
  if (!dialog.Create(uitest::kTestDialog)) return 1;
  dialog.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  dialog.ShowWindow(SW_SHOW);
  if (!desktoptest::runUntil([&] { return user.windowTitled("测试对话框") != 0; })) {
    std::fprintf(stderr, "dialog_latency: the dialog never showed\n");
    return 1;
  }

  desktoptest::Place button = placeOfControl(dialog, 1001);
  std::vector<double> clicks;
  for (int i = 0; i < runs; ++i) {
    std::size_t before = dialog.log.size();
    Clock::time_point start = Clock::now();
    user.clickAt(button.x + button.width / 2, button.y + button.height / 2);
    while (dialog.log.size() == before) g_main_context_iteration(nullptr, TRUE);
    clicks.push_back(msSince(start));
  }

  desktoptest::Place field = placeOfControl(dialog, 1002);
  std::vector<double> isolated = repaintTimes(user, dialog, field, runs, true);
  std::vector<double> backToBack = repaintTimes(user, dialog, field, runs, false);
  report("click to the model's handling", clicks);
  report("model repaint to the screen", isolated);
  report("  the same, back to back", backToBack);
  dialog.DestroyWindow();
  return 0;
}
