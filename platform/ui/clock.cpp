/*
 * Tells time from the steady clock or, when virtual time is on, from a counter that advance moves.
 */
#include "ui/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {

std::int64_t monotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock& Clock::instance() {
  static Clock clock;
  return clock;
}

Clock::Clock() : realStartMs_(monotonicMs()) {}

void Clock::setVirtual(bool isVirtual) {
  virtual_ = isVirtual;
  // Restarts virtual time at 0 on each call; real time still counts from realStartMs_.
  virtualNowMs_ = 0;
}

std::int64_t Clock::nowMs() const { return virtual_ ? virtualNowMs_ : monotonicMs() - realStartMs_; }

void Clock::advance(std::int64_t ms) {
  if (ms <= 0) return;
  if (virtual_) {
    virtualNowMs_ += ms;
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

}  // namespace platform
