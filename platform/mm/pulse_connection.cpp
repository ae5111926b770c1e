#include "mm/pulse_connection.h"

#include <pulse/rtclock.h>

#include "mm/pulse_errors.h"

namespace platform::mm {

namespace {

constexpr int kConnectTimeoutMs = 3000;

void onContextState(pa_context*, void* connection) { static_cast<PulseConnection*>(connection)->signal(); }

// Runs on the loop's thread; the flag it sets lives on the stack of waitFor().
void onTimeout(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* flag) {
  auto* state = static_cast<std::pair<PulseConnection*, bool>*>(flag);
  state->second = true;
  state->first->signal();
}

}  // namespace

std::shared_ptr<PulseConnection> PulseConnection::create() {
  pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
  if (!loop) return nullptr;
  if (pa_threaded_mainloop_start(loop) < 0) {
    pa_threaded_mainloop_free(loop);
    return nullptr;
  }
  return std::shared_ptr<PulseConnection>(new PulseConnection(loop));
}

PulseConnection::~PulseConnection() {
  {
    // The lock is confined to this block because the loop's thread must be able to take it to
    // finish; stopping while holding it would deadlock.
    Lock lock(*this);
    dropContext();
  }
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
}

PulseConnection::Lock::Lock(PulseConnection& connection) : loop_(connection.loop_) { pa_threaded_mainloop_lock(loop_); }

PulseConnection::Lock::~Lock() { pa_threaded_mainloop_unlock(loop_); }

void PulseConnection::signal() { pa_threaded_mainloop_signal(loop_, 0); }

bool PulseConnection::contextFailed() const { return !context_ || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)); }

void PulseConnection::dropContext() {
  if (!context_) return;
  // The callback is removed first so that disconnecting does not call back into this object.
  pa_context_set_state_callback(context_, nullptr, nullptr);
  pa_context_disconnect(context_);
  pa_context_unref(context_);
  context_ = nullptr;
}

MCIERROR PulseConnection::ensureReady() {
  if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) return 0;
  dropContext();

  pa_proplist* properties = pa_proplist_new();
  pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "hostcad");
  context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "hostcad", properties);
  pa_proplist_free(properties);
  if (!context_) {
    failureReason_ = "libpulse could not make a context";
    return MCIERR_DEVICE_NOT_READY;
  }
  pa_context_set_state_callback(context_, onContextState, this);
  int error = 0;
  // NOAUTOSPAWN keeps libpulse from launching a server when none is running.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    error = pa_context_errno(context_);
  } else {
    const bool ready =
        waitFor([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; }, kConnectTimeoutMs);
    // A bad context supplies its own error; one still connecting after 3000 ms counts as a
    // timeout.
    if (!ready) error = contextFailed() ? pa_context_errno(context_) : PA_ERR_TIMEOUT;
  }
  if (error == 0) return 0;
  failureReason_ = std::string("no sound server answered (") + pa_strerror(error) + ")";
  dropContext();
  return mciErrorFromPulse(error, PulseUse::Connect);
}

// Call with the lock held: the wait releases it while sleeping and takes it back before returning.
// Any signal can end a sleep, so the condition is tested again each time. The wait gives up on
// timeout or when the context goes bad.
bool PulseConnection::waitFor(const std::function<bool()>& done, int timeoutMs) {
  std::pair<PulseConnection*, bool> timedOut{this, false};
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
  const pa_usec_t deadline = pa_rtclock_now() + static_cast<pa_usec_t>(timeoutMs) * PA_USEC_PER_MSEC;
  pa_time_event* timer = pa_context_rttime_new(context_, deadline, onTimeout, &timedOut);
  bool result = done();
  while (!result && !timedOut.second && !(context_ && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))) {
    pa_threaded_mainloop_wait(loop_);
    result = done();
  }
  // The timer must be freed before returning, as it points at the local timedOut.
  if (timer) api->time_free(timer);
  return result;
}

// Takes over the caller's reference to the operation. Leaving the running state is not enough for
// success, since a cancelled operation does that too.
bool PulseConnection::complete(pa_operation* operation, int timeoutMs) {
  if (!operation) return false;
  const bool done =
      waitFor([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; }, timeoutMs);
  if (!done) pa_operation_cancel(operation);
  const bool succeeded = done && pa_operation_get_state(operation) == PA_OPERATION_DONE;
  pa_operation_unref(operation);
  return succeeded;
}

// Creation is tried once per process, so a null result stays null.
std::shared_ptr<PulseConnection> pulseConnection() {
  static const auto connection = PulseConnection::create();
  return connection;
}

}  // namespace platform::mm
