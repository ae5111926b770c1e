// Splitting a path into drive, folder, file name and extension. Both '/' and '\\' separate
// folders; the folder keeps its last separator, the extension its dot.
#pragma once

#include <cstddef>

#include "os/path_limits.h"
#include "os/wintypes.h"

// Any output may be null. Returns 0, EINVAL for a null path or an output whose pointer and size
// disagree, or ERANGE when a part does not fit (every given output is then empty).
int _wsplitpath_s(const WCHAR* path, WCHAR* drive, std::size_t driveSize, WCHAR* dir, std::size_t dirSize, WCHAR* fname,
                  std::size_t fnameSize, WCHAR* ext, std::size_t extSize);

// The outputs are taken to hold _MAX_DRIVE, _MAX_DIR, _MAX_FNAME and _MAX_EXT units.
void _wsplitpath(const WCHAR* path, WCHAR* drive, WCHAR* dir, WCHAR* fname, WCHAR* ext);
