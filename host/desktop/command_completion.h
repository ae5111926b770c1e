// The names Tab completes at the command line: every registered command's global and local name.
#pragma once

#include <string>
#include <vector>

namespace hostcad::desktop {

std::vector<std::string> commandNames();

// The completion of what was typed: the names that start with it (without regard to case), the
// longest start they share, in upper case as commands are listed. Empty when none starts so.
struct Completion {
  std::string common;
  std::vector<std::string> matches;
};
Completion completeCommand(const std::string& typed, const std::vector<std::string>& names);

}  // namespace hostcad::desktop
