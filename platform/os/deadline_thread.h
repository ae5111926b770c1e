// A thread that runs one task when a deadline passes: the hive ends the read transaction it
// keeps between calls from here once it is old, even while the program does nothing else, so
// that other processes' writes never wait long on this one. A process made by fork starts a
// thread of its own the first time it arms one.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class DeadlineThread {
 public:
  using Clock = std::chrono::steady_clock;

  // task runs on the thread, without this object's lock held, each time an armed deadline passes.
  explicit DeadlineThread(std::function<void()> task);
  ~DeadlineThread();
  DeadlineThread(const DeadlineThread&) = delete;
  DeadlineThread& operator=(const DeadlineThread&) = delete;

  // Runs the task once at `when` (a later arm before then moves the deadline).
  void arm(Clock::time_point when);
  // Stops and joins the thread; the task does not run again.
  void stop();

 private:
  void run();

  std::function<void()> task_;
  std::mutex mutex_;
  std::condition_variable wake_;
  Clock::time_point deadline_;
  bool armed_ = false;
  bool stopping_ = false;
  pid_t owner_ = 0;  // the process whose thread thread_ is
  std::thread thread_;
};

}  // namespace platform
