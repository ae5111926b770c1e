// The search behind GetTempFileNameW: numbered names in a folder, tried in turn from a start,
// the first one free created exclusively. The range of numbers is a parameter so that tests can
// fill a small one; GetTempFileNameW searches all of 1..0xFFFF.
#pragma once

#include <string>

#include "os/wintypes.h"

namespace platform {

struct TempNumbers {
  UINT last;   // numbers 1..last are tried
  UINT start;  // the first one tried, in 1..last; the search wraps round past last
};

// Creates folder + prefix + hexadecimal number + ".TMP" for the first free number, empty, mode
// 0600, with O_EXCL and without following a link, and stores its name. Returns the number, or 0
// with the reason in GetLastError: ERROR_FILE_EXISTS when every name is taken,
// ERROR_BUFFER_OVERFLOW when the name would reach MAX_PATH, what open said otherwise.
UINT createTempFile(const std::u16string& folder, const std::u16string& prefix, TempNumbers numbers,
                    std::u16string& name);

}  // namespace platform
