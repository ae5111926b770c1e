// The screen size that GetSystemMetrics reports; the host sets it from its options.
#pragma once

namespace platform {

void setScreenSize(int width, int height);

}  // namespace platform
