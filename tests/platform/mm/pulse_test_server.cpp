#include "pulse_test_server.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace mmtest {

namespace {

const std::string kScript = std::string(HOSTCAD_SOURCE_DIR) + "/scripts/pulse-test-server";

}  // namespace

PulseTestServer::PulseTestServer() {
  // The script's watcher stops the server if this process dies without stopping it.
  const std::string command = kScript + " start --owner " + std::to_string(getpid()) + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    unavailable_ = "cannot run " + kScript;
    return;
  }
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  std::istringstream lines(output);
  std::string server;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("PULSE_SERVER=", 0) == 0) server = line.substr(13);
    if (line.rfind("HOSTCAD_PULSE_DIR=", 0) == 0) folder_ = line.substr(18);
  }
  if (status != 0 || server.empty() || folder_.empty()) {
    unavailable_ = "pulseaudio cannot start here: " + output;
    return;
  }
  setenv("PULSE_SERVER", server.c_str(), 1);
}

PulseTestServer::~PulseTestServer() { stop(); }

void PulseTestServer::stop() {
  if (folder_.empty()) return;
  const std::string command = kScript + " stop " + folder_ + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0)
    std::fprintf(stderr, "could not stop the test server in %s\n", folder_.c_str());
  folder_.clear();
}

}  // namespace mmtest
