#include "os/wide_file.h"

#include <cerrno>
#include <string>

#include "os/native_path.h"

namespace {

// The stream modes the C library knows, with 't' (text, the same as binary here) dropped and
// close-on-exec added, so that child processes never inherit a module's files.
bool nativeMode(const WCHAR* mode, std::string& result) {
  if (mode == nullptr || *mode == u'\0') return false;
  if (*mode != u'r' && *mode != u'w' && *mode != u'a') return false;
  for (const WCHAR* c = mode; *c != u'\0'; ++c) {
    switch (*c) {
      case u'r':
      case u'w':
      case u'a':
        if (c != mode) return false;
        result += static_cast<char>(*c);
        break;
      case u'+':
      case u'b':
      case u'x':
        result += static_cast<char>(*c);
        break;
      case u't':
        break;
      default:
        return false;
    }
  }
  result += 'e';
  return true;
}

}  // namespace

FILE* _wfopen(const WCHAR* path, const WCHAR* mode) {
  std::string narrowMode;
  if (path == nullptr || !nativeMode(mode, narrowMode)) {
    errno = EINVAL;
    return nullptr;
  }
  return std::fopen(platform::nativePath(path).c_str(), narrowMode.c_str());
}

int _wremove(const WCHAR* path) {
  if (path == nullptr) {
    errno = EINVAL;
    return -1;
  }
  return std::remove(platform::nativePath(path).c_str());
}
