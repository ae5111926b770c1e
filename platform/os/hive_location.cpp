/*
 * Works out the hive's folder and file names from the environment, with the password database as
 * the last source of a home folder. It only builds strings and creates nothing on disk.
 */
#include "os/hive_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {

// A relative or empty HOME is passed over in favour of the password entry of the real user id.
std::optional<std::string> homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home);
  const passwd* user = ::getpwuid(::getuid());
  if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') return std::string(user->pw_dir);
  return std::nullopt;
}

}  // namespace

std::optional<HiveLocation> hiveLocation() {
  HiveLocation location;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && configHome[0] == '/') {
    location.configHome = configHome;
  } else {
    const std::optional<std::string> home = homeFolder();
    if (!home) return std::nullopt;
    location.configHome = *home + "/.config";
  }
  while (location.configHome.size() > 1 && location.configHome.back() == '/') location.configHome.pop_back();
  // Trailing slashes are gone by now, so /srv/cfg// gives /srv/cfg/hostcad/registry.db.
  location.folder = location.configHome + "/hostcad";
  location.file = location.folder + "/registry.db";
  return location;
}

}  // namespace platform
