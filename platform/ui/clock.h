// The one clock that the message loop, window timers and audio devices read.
// In real time it follows the monotonic system clock; in virtual time it stands still until
// the script lets time pass (advance), so runs are fast and repeatable.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
 public:
  static Clock& instance();

  void setVirtual(bool isVirtual);
  bool isVirtual() const { return virtual_; }

  // Milliseconds since the clock was made (or since the switch to virtual time).
  std::int64_t nowMs() const;

  // Virtual time: moves the clock on. Real time: sleeps for that long.
  void advance(std::int64_t ms);

 private:
  Clock();
  bool virtual_ = false;
  std::int64_t virtualNowMs_ = 0;
  std::int64_t realStartMs_ = 0;
};

}  // namespace platform
