#include "os/wide_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "os/native_path.h"

namespace {

struct NativeMode {
  std::string stream;  // for fdopen
  int flags = 0;       // for open
};

// The stream modes the C library knows, with 't' (text, the same as binary here) dropped.
bool nativeMode(const WCHAR* mode, NativeMode& result) {
  if (mode == nullptr || *mode == u'\0') return false;
  bool update = false;
  bool exclusive = false;
  for (const WCHAR* c = mode; *c != u'\0'; ++c) {
    switch (*c) {
      case u'r':
      case u'w':
      case u'a':
        if (c != mode) return false;
        result.stream += static_cast<char>(*c);
        break;
      case u'+':
        update = true;
        result.stream += '+';
        break;
      case u'x':
        exclusive = true;
        break;
      case u'b':
        result.stream += 'b';
        break;
      case u't':
        break;
      default:
        return false;
    }
  }
  switch (*mode) {
    case u'r':
      result.flags = update ? O_RDWR : O_RDONLY;
      break;
    case u'w':
      result.flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      break;
    case u'a':
      result.flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      break;
    default:
      return false;
  }
  if (exclusive) result.flags |= O_EXCL;
  // A stream that writes never writes through a link: a link planted in a shared folder under a
  // name a module chose must not turn its write into one on the file the link names.
  if ((result.flags & O_ACCMODE) != O_RDONLY) result.flags |= O_NOFOLLOW;
  // Child processes never inherit a module's files.
  result.flags |= O_CLOEXEC;
  return true;
}

}  // namespace

FILE* _wfopen(const WCHAR* path, const WCHAR* mode) {
  NativeMode native;
  if (path == nullptr || !nativeMode(mode, native)) {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = ::open(platform::nativePath(path).c_str(), native.flags, 0666);
  if (fd < 0) return nullptr;
  FILE* stream = ::fdopen(fd, native.stream.c_str());
  if (stream == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return stream;
}

int _wremove(const WCHAR* path) {
  if (path == nullptr) {
    errno = EINVAL;
    return -1;
  }
  return std::remove(platform::nativePath(path).c_str());
}
