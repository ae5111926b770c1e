/*
 * Asks the C runtime for the path's status and discards the details.
 */
#include "shell/file_exists.h"

#include "os/file_status.h"

bool fileExists(const CString& path) {
  struct _stat status {};
  return _wstat(path.GetString(), &status) == 0;
}
