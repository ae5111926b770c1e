/*
 * Answers _wstat through the host's stat, filling in just the file type, the owner's read and
 * write bits and the size. Failures return -1 and leave the reason in errno.
 */
#include "os/file_status.h"

#include <sys/stat.h>

#include <cerrno>

#include "os/native_path.h"

int _wstat(const WCHAR* path, struct _stat* status) {
  if (path == nullptr || status == nullptr) {
    errno = EINVAL;
    return -1;
  }
  struct stat native {};
  if (::stat(platform::nativePath(path).c_str(), &native) != 0) return -1;
  unsigned short mode = 0;
  if (S_ISDIR(native.st_mode)) mode |= _S_IFDIR;
  if (S_ISREG(native.st_mode)) mode |= _S_IFREG;
  if (native.st_mode & S_IRUSR) mode |= _S_IREAD;
  if (native.st_mode & S_IWUSR) mode |= _S_IWRITE;
  status->st_mode = mode;
  status->st_size = native.st_size;
  return 0;
}
