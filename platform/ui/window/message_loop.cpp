#include "ui/window/message_loop.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "ui/clock.h"
#include "ui/render/painter.h"
#include "ui/window/window.h"
#include "ui/window/window_backend.h"

namespace platform::ui {
namespace {

struct Timer {
  HWND window = nullptr;
  UINT_PTR id = 0;
  UINT intervalMs = 0;
  std::int64_t dueMs = 0;
  std::uint64_t order = 0;  // among timers due at the same moment, the one set first fires first
  TIMERPROC procedure = nullptr;
};

struct Loop {
  std::deque<MSG> posted;
  std::vector<Timer> timers;
  std::uint64_t nextOrder = 0;
  // Gives ids to timers that are set without a window and without an id.
  UINT_PTR nextThreadTimerId = 1;
};

Loop& loop() {
  static Loop l;
  return l;
}

std::int64_t now() { return Clock::instance().nowMs(); }

bool runOnePosted() {
  auto& posted = loop().posted;
  if (posted.empty()) return false;
  // The message is copied and removed before it is sent, since its handler may post more or pump
  // the queue itself. A message whose window is gone is dropped but still counts as work done.
  MSG msg = posted.front();
  posted.pop_front();
  if (IsWindow(msg.hwnd)) SendMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  return true;
}

// A window that paints draws over its children's places, so they paint after it.
void paintTree(Window& window, bool parentPainted) {
  if (!isVisible(window)) return;
  bool painted = window.needsPaint || parentPainted;
  if (painted) {
    if (window.parent == nullptr) paintFrame(window);
    // A parent that painted has drawn over this window, so its background must be drawn again too.
    window.needsErase = window.needsErase || parentPainted;
    window.needsPaint = true;
    sendPaint(window.handle);
  }
  Window* w = findWindow(window.handle);
  if (w == nullptr) return;
  // A copy, because paint handlers may change the child list during the walk.
  std::vector<HWND> children = w->children;
  // The first child stands on top, so it is painted last.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Window* child = findWindow(*it)) paintTree(*child, painted);
  }
}

bool needsPainting(const Window& window) {
  if (!isVisible(window)) return false;
  bool pending = window.needsPaint;
  for (HWND child : window.children) {
    Window* c = findWindow(child);
    pending = pending || (c != nullptr && c->needsPaint && isVisible(*c));
  }
  return pending;
}

bool paintOne() {
  for (HWND top : topLevelWindows()) {
    Window* window = findWindow(top);
    if (window == nullptr || !needsPainting(*window)) continue;
    paintTree(*window, false);
    if (WindowBackend* backend = windowBackend(); backend != nullptr && findWindow(top) != nullptr) {
      backend->painted(*findWindow(top));
    }
    return true;
  }
  return false;
}

// Picks the earliest timer due by until, the lower order on a tie. The pointer goes into the timer
// vector and holds only until a timer is added or removed.
Timer* nextDueTimer(std::int64_t until) {
  Timer* best = nullptr;
  for (auto& t : loop().timers) {
    if (t.dueMs > until) continue;
    if (best == nullptr || t.dueMs < best->dueMs || (t.dueMs == best->dueMs && t.order < best->order)) best = &t;
  }
  return best;
}

void fire(Timer& timer) {
  // The fields are copied and the timer is rescheduled before the call, because the handler may
  // kill this timer or set others, which can move the vector's elements. The next due time counts
  // from now, so missed intervals are not made up.
  HWND window = timer.window;
  UINT_PTR id = timer.id;
  TIMERPROC procedure = timer.procedure;
  timer.dueMs = now() + timer.intervalMs;
  timer.order = loop().nextOrder++;
  if (procedure != nullptr) {
    procedure(window, WM_TIMER, id, static_cast<DWORD>(now()));
  } else if (IsWindow(window)) {
    SendMessageW(window, WM_TIMER, id, 0);
  }
}

void drainQueueAndPaints() {
  // A handler that keeps posting to itself must not hang the host.
  for (int guard = 0; guard < 100000; ++guard) {
    if (runOnePosted()) continue;
    if (paintOne()) continue;
    return;
  }
}

}  // namespace

void sendPaint(HWND handle) {
  // Cleared first, so that after the call the flag tells whether this very paint was validated.
  if (Window* window = findWindow(handle)) window->validated = false;
  SendMessageW(handle, WM_PAINT, 0, 0);
  // A paint handler that never validates would be asked again forever.
  Window* still = findWindow(handle);
  if (still != nullptr && !still->validated) still->needsPaint = false;
}

bool hasPendingWork() {
  if (!loop().posted.empty()) return true;
  for (HWND top : topLevelWindows()) {
    if (Window* window = findWindow(top); window != nullptr && needsPainting(*window)) return true;
  }
  return false;
}

std::optional<std::int64_t> nextTimerDueMs() {
  std::optional<std::int64_t> earliest;
  for (const auto& t : loop().timers) {
    if (!earliest || t.dueMs < *earliest) earliest = t.dueMs;
  }
  return earliest;
}

void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  loop().posted.push_back(msg);
}

void dispatchPending() {
  drainQueueAndPaints();
  // The limit is read once. A timer that fires is due again at least 10 ms later, which puts it
  // past the limit while the clock stands still.
  std::int64_t until = now();
  while (Timer* due = nextDueTimer(until)) {
    fire(*due);
    drainQueueAndPaints();
  }
}

UINT_PTR setTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure) {
  auto& l = loop();
  if (window != nullptr && !IsWindow(window)) return 0;
  if (window == nullptr && id == 0) id = l.nextThreadTimerId++;
  auto existing =
      std::find_if(l.timers.begin(), l.timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
  Timer timer{window, id, std::max<UINT>(elapseMs, 10), 0, l.nextOrder++, procedure};
  timer.dueMs = now() + timer.intervalMs;
  if (existing != l.timers.end()) {
    *existing = timer;
  } else {
    l.timers.push_back(timer);
  }
  return window == nullptr ? id : (id == 0 ? 1 : id);
}

bool killTimer(HWND window, UINT_PTR id) {
  return std::erase_if(loop().timers, [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

void killTimersOf(HWND window) {
  std::erase_if(loop().timers, [&](const Timer& t) { return t.window == window; });
}

void letTimePass(std::int64_t ms) {
  auto& clock = Clock::instance();
  std::int64_t target = now() + std::max<std::int64_t>(ms, 0);
  dispatchPending();
  // With a 40 ms timer set at time 0, letting 100 ms pass fires it at 40 and 80. The next due
  // time, 120, is beyond the target, so the clock then moves the remaining 20 ms.
  while (Timer* due = nextDueTimer(target)) {
    // A timer that is already overdue fires at the current time; the clock is not moved back.
    if (due->dueMs > now()) clock.advance(due->dueMs - now());
    fire(*due);
    drainQueueAndPaints();
  }
  if (target > now()) clock.advance(target - now());
  dispatchPending();
}

}  // namespace platform::ui
