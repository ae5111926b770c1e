// C file streams opened by a wide (UTF-16) path. Both '/' and '\\' separate folders.
#pragma once

#include <cstdio>

#include "os/wintypes.h"

// mode as for fopen ("r", "wb", "a+", ...; 't' is accepted and means nothing here).
FILE* _wfopen(const WCHAR* path, const WCHAR* mode);
// 0 when the file was removed, -1 otherwise (errno set).
int _wremove(const WCHAR* path);
