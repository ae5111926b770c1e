// C file streams opened by a wide (UTF-16) path. Both '/' and '\\' separate folders.
#pragma once

#include <cstdio>

#include "os/wintypes.h"

// mode as for fopen ("r", "wb", "a+", "wx", ...; 't' is accepted and means nothing here). A mode
// that writes fails (errno ELOOP) where path is a symbolic link, rather than writing through it.
FILE* _wfopen(const WCHAR* path, const WCHAR* mode);
// 0 when the file was removed, -1 otherwise (errno set).
int _wremove(const WCHAR* path);
