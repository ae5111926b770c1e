// One connection to the desktop's sound server: libpulse's threaded main loop and a context,
// connected on first use without starting a server, and made anew after the server went away.
// Every libpulse call on the context or its streams happens under the main loop's lock, which
// is also the one lock between a device and the thread that feeds its stream.
#pragma once

#include <pulse/pulseaudio.h>

#include <functional>
#include <memory>
#include <string>

#include "os/mmsystem.h"

namespace platform::mm {

class PulseConnection {
 public:
  // Null when libpulse's main loop thread cannot start.
  static std::shared_ptr<PulseConnection> create();
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  // Holds the main loop's lock for its lifetime.
  class Lock {
   public:
    explicit Lock(PulseConnection& connection);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    pa_threaded_mainloop* loop_;
  };

  // Makes sure the context is ready (call with the lock held); 0 or the MCI error, with the
  // reason in failureReason().
  MCIERROR ensureReady();
  const std::string& failureReason() const { return failureReason_; }
  pa_context* context() const { return context_; }
  bool contextFailed() const;

  // With the lock held and a context made: waits until done() holds, the context fails or
  // timeoutMs pass. Returns done(). Stream and operation callbacks call signal() to wake it.
  bool waitFor(const std::function<bool()>& done, int timeoutMs);
  // Waits for an operation to complete (with the lock held) and releases it.
  bool complete(pa_operation* operation, int timeoutMs);
  void signal();

 private:
  explicit PulseConnection(pa_threaded_mainloop* loop) : loop_(loop) {}
  void dropContext();

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  std::string failureReason_;
};

// The process's one connection, made on first use; null when libpulse cannot run at all.
std::shared_ptr<PulseConnection> pulseConnection();

}  // namespace platform::mm
