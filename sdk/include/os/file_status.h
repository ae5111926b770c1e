// File status by a wide path: whether something exists under a name, and what it is.
#pragma once

#include "os/wintypes.h"

#define _S_IFMT 0xF000
#define _S_IFDIR 0x4000
#define _S_IFREG 0x8000
#define _S_IREAD 0x0100
#define _S_IWRITE 0x0080

struct _stat {
  unsigned short st_mode;  // _S_IFDIR or _S_IFREG (0 for other kinds), and _S_IREAD/_S_IWRITE
  LONGLONG st_size;        // bytes
};

// 0 when the path names a file or folder (status filled in), -1 otherwise (errno set).
// Both '/' and '\\' separate folders.
int _wstat(const WCHAR* path, struct _stat* status);
