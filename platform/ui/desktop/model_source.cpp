#include "ui/desktop/model_source.h"

#include <glib.h>

#include <algorithm>
#include <limits>

#include "ui/clock.h"
#include "ui/window/message_loop.h"

namespace platform::desktop {
namespace {

// Milliseconds until the model has work; 0: now, -1: nothing until something happens.
gint waitMs() {
  if (ui::hasPendingWork()) return 0;
  // Under the virtual clock only the script lets time pass, so no timer comes due by waiting.
  std::optional<std::int64_t> due = ui::nextTimerDueMs();
  if (!due || Clock::instance().isVirtual()) return -1;
  std::int64_t left = *due - Clock::instance().nowMs();
  return static_cast<gint>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<gint>::max()));
}

gboolean prepare(GSource*, gint* timeout) {
  *timeout = waitMs();
  return *timeout == 0;
}

gboolean check(GSource*) { return waitMs() == 0; }

gboolean dispatch(GSource*, GSourceFunc, gpointer) {
  ui::dispatchPending();
  return G_SOURCE_CONTINUE;
}

GSourceFuncs functions = {prepare, check, dispatch, nullptr, nullptr, nullptr};

}  // namespace

void attachModelSource() {
  GSource* source = g_source_new(&functions, sizeof(GSource));
  g_source_set_name(source, "window model");
  // A timer or message handler may open a modal dialog, whose nested loop must still run the model.
  g_source_set_can_recurse(source, TRUE);
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

}  // namespace platform::desktop
