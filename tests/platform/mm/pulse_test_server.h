// A private PulseAudio server for one test program, started with scripts/pulse-test-server and
// stopped at the end. When pulseaudio cannot start at all, the tests skip with the reason.
#pragma once

#include <optional>
#include <string>

namespace mmtest {

class PulseTestServer {
 public:
  // Starts the server and points libpulse at it (PULSE_SERVER).
  PulseTestServer();
  ~PulseTestServer();
  PulseTestServer(const PulseTestServer&) = delete;
  PulseTestServer& operator=(const PulseTestServer&) = delete;

  // Why the server is not running, when it is not.
  const std::optional<std::string>& unavailable() const { return unavailable_; }
  // Stops the server now (a server that goes away while devices use it).
  void stop();

 private:
  std::string folder_;
  std::optional<std::string> unavailable_;
};

}  // namespace mmtest
