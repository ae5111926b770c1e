#include "os/hive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "os/errno_error.h"
#include "os/last_error.h"
#include "os/sqlite_db.h"

namespace platform {

namespace {

// AUTOINCREMENT keeps SQLite from giving a deleted key's id to a new key, so a stale id cannot
// reach the wrong one. The root row must have id 1 to match kRootKeyId. 2440587.5 is the Julian
// day of 1970-01-01 00:00 UTC, so day 2440588.5 is stored as 86400000 milliseconds.
constexpr const char* kSchema = R"sql(
BEGIN;
CREATE TABLE keys (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INTEGER REFERENCES keys (id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  folded TEXT NOT NULL,
  class TEXT NOT NULL DEFAULT '',
  written INTEGER NOT NULL,
  UNIQUE (parent, folded));
CREATE TABLE key_values (
  key INTEGER NOT NULL REFERENCES keys (id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  folded TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE (key, folded));
INSERT INTO keys (id, parent, name, folded, written)
  VALUES (1, NULL, 'HKEY_CURRENT_USER', 'HKEY_CURRENT_USER',
          CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER));
COMMIT;
)sql";

LONG reportErrno(const std::string& path, const char* action) {
  const int error = errno;
  std::fprintf(stderr, "hostcad: settings hive: cannot %s %s: %s\n", action, path.c_str(), std::strerror(error));
  return static_cast<LONG>(errorFromErrno(error));
}

// Creates folder and its missing parents, each with mode 0700.
LONG makeFolders(const std::string& folder) {
  // For /home/u/.config this tries /home, /home/u and then the whole path; searching from 1 skips
  // the root slash. EEXIST is accepted because another process may create the folder between stat
  // and mkdir.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string prefix = folder.substr(0, slash);
    struct stat st {};
    if (::stat(prefix.c_str(), &st) != 0 && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      return reportErrno(prefix, "create folder");
    }
    if (slash == std::string::npos) return ERROR_SUCCESS;
  }
}

// The hive's own folder is private even when something else made it first.
LONG makePrivate(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return reportErrno(folder, "inspect folder");
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return reportErrno(folder, "use folder");
  }
  // The mask only takes permissions away: 0755 becomes 0700 and 0550 becomes 0500.
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), st.st_mode & 0700) != 0) {
    return reportErrno(folder, "restrict to its owner the folder");
  }
  return ERROR_SUCCESS;
}

LONG buildDatabase(const std::string& path) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  SqliteDb db(raw);
  int result = opened;
  // SQLite cannot change this setting inside a transaction, so it has to come before the schema's
  // BEGIN.
  if (result == SQLITE_OK) result = db.exec("PRAGMA synchronous = FULL");
  const std::string stamp = "PRAGMA application_id = " + std::to_string(kHiveApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(kHiveVersion);
  if (result == SQLITE_OK) result = db.exec(stamp.c_str());
  if (result == SQLITE_OK) result = db.exec(kSchema);
  // raw stays null when SQLite cannot allocate the connection; the message then comes from the
  // result code alone.
  if (result != SQLITE_OK) {
    std::fprintf(stderr, "hostcad: settings hive: cannot build %s: %s\n", path.c_str(),
                 raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(result));
    return errorFromSqlite(result);
  }
  return ERROR_SUCCESS;
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

LONG createHiveFile(const HiveLocation& location) {
  if (LONG result = makeFolders(location.folder); result != ERROR_SUCCESS) return result;
  if (LONG result = makePrivate(location.folder); result != ERROR_SUCCESS) return result;

  std::string temporary = location.file + ".new-XXXXXX";
  const int fd = ::mkstemp(temporary.data());  // mode 0600
  if (fd < 0) return reportErrno(temporary, "create");
  ::close(fd);

  LONG result = buildDatabase(temporary);
  // link refuses an existing name where rename would replace it, so EEXIST counts as success and
  // the hive already there stays untouched.
  if (result == ERROR_SUCCESS && ::link(temporary.c_str(), location.file.c_str()) != 0 && errno != EEXIST) {
    result = reportErrno(location.file, "create");
  }
  ::unlink(temporary.c_str());
  syncFolder(location.folder);
  return result;
}

}  // namespace platform
