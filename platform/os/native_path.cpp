/*
 * Converts to UTF-8 first, then swaps the separators; a null path gives an empty string.
 */
#include "os/native_path.h"

#include <algorithm>

#include "text/utf.h"

namespace platform {

std::string nativePath(const WCHAR* path) {
  if (path == nullptr) return {};
  std::string result = toUtf8(path);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

}  // namespace platform
