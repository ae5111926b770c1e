// The message queue, window timers and painting, all on the host clock. Sent messages run at
// once; posted ones wait in the queue; WM_TIMER and WM_PAINT come when the queue is empty, as
// the desktop makes them.
#pragma once

#include <cstdint>
#include <optional>

#include "gui/win_user.h"

namespace platform::ui {

void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs posted messages, then paints what needs painting, until nothing is left, firing the
// timers that are due by the clock.
void dispatchPending();

// True when posted messages wait or a shown window needs painting: dispatchPending has work.
bool hasPendingWork();
// When the earliest window timer is due on the host clock; none when no timer is set.
std::optional<std::int64_t> nextTimerDueMs();

// Sends WM_PAINT; what the handler invalidates anew is painted again later.
void sendPaint(HWND window);

UINT_PTR setTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure);
bool killTimer(HWND window, UINT_PTR id);
void killTimersOf(HWND window);

// Lets time pass on the host clock: each timer fires at its due time, in order, and what its
// handler posts or invalidates is handled before the next one fires.
void letTimePass(std::int64_t ms);

}  // namespace platform::ui
