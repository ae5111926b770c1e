// Where the current user's hive lives: $XDG_CONFIG_HOME/hostcad/registry.db, with
// ~/.config standing in for XDG_CONFIG_HOME when it is unset, empty or not absolute.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct HiveLocation {
  std::string configHome;  // $XDG_CONFIG_HOME or ~/.config
  std::string folder;      // configHome + "/hostcad"
  std::string file;        // folder + "/registry.db"
};

// Empty when there is no home folder to put it in.
std::optional<HiveLocation> hiveLocation();

}  // namespace platform
