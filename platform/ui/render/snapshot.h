// Pictures of windows: the top-level window as it shows now, frame included, as a PNG file.
#pragma once

#include <string>

#include "gui/win_user.h"

namespace platform::ui {

// Empty on success, else why the file could not be written.
std::string writeSnapshot(HWND topLevel, const std::string& pngPath);

}  // namespace platform::ui
