#include "os/deadline_thread.h"

#include <unistd.h>

namespace platform {

DeadlineThread::DeadlineThread(std::function<void()> task) : task_(std::move(task)) {}

DeadlineThread::~DeadlineThread() { stop(); }

void DeadlineThread::arm(Clock::time_point when) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) return;
  deadline_ = when;
  armed_ = true;
  if (owner_ != ::getpid()) {
    // After fork the thread object names the parent's thread, which does not run here.
    if (thread_.joinable()) thread_.detach();
    owner_ = ::getpid();
    thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void DeadlineThread::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    wake_.notify_one();
  }
  if (!thread_.joinable()) return;
  if (owner_ == ::getpid()) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

void DeadlineThread::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (!armed_) {
      wake_.wait(lock);
      continue;
    }
    if (wake_.wait_until(lock, deadline_) == std::cv_status::no_timeout) continue;
    if (stopping_ || !armed_ || Clock::now() < deadline_) continue;
    armed_ = false;
    // The task takes locks of its own, which callers of arm may hold while they arm.
    lock.unlock();
    task_();
    lock.lock();
  }
}

}  // namespace platform
