// Wide paths as Linux takes them: UTF-8, with '\\' read as a folder separator like '/', so that
// paths put together the Windows way still name the right file.
#pragma once

#include <string>

#include "os/wintypes.h"

namespace platform {

std::string nativePath(const WCHAR* path);

}  // namespace platform
