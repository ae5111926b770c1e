// Calls into module code. A module is built apart from the host and may throw anything; nothing
// it throws may cross into the host, which would end through std::terminate.
#pragma once

#include <optional>
#include <string>

namespace hostcad::rx {

// What the exception being handled is, for a message: "int 7", "std::runtime_error: text".
std::string describeCurrentException();

// Runs the call; when it throws, says what it threw instead.
template <typename Call>
std::optional<std::string> callGuarded(Call&& call) {
  try {
    call();
    return std::nullopt;
  } catch (...) {
    return describeCurrentException();
  }
}

}  // namespace hostcad::rx
