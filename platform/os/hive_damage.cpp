#include "os/hive_damage.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "os/errno_error.h"
#include "os/last_error.h"

namespace platform {

bool isDamageResult(int sqliteResult) {
  const int primary = sqliteResult & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

LONG moveDamagedHiveAside(const std::string& file, std::string& backup) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file + ".damaged-" + stamp;
  // link then unlink: unlike rename, link never replaces a backup that is already there.
  for (int attempt = 1; attempt <= 100; ++attempt) {
    backup = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    if (::link(file.c_str(), backup.c_str()) == 0) {
      if (::unlink(file.c_str()) == 0) return ERROR_SUCCESS;
      const int error = errno;
      ::unlink(backup.c_str());
      errno = error;
      break;
    }
    if (errno != EEXIST) break;
  }
  const int error = errno;
  std::fprintf(stderr, "hostcad: settings hive %s: cannot move it aside to %s: %s\n", file.c_str(), backup.c_str(),
               std::strerror(error));
  return static_cast<LONG>(errorFromErrno(error));
}

}  // namespace platform
