// The user's temporary folder, fresh temporary file names, and file deletion.
// Failures return 0 (or FALSE) and leave the reason in GetLastError.
#pragma once

#include "os/last_error.h"
#include "os/path_limits.h"
#include "os/wintypes.h"

// Writes the temporary folder ($TMPDIR, or /tmp), ending in '/', into buffer. Returns its length
// without the terminator; when bufferLength is too small, returns the size needed (terminator
// included) and leaves buffer alone.
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);

// Writes pathName + up to 3 characters of prefix + a hexadecimal number + ".TMP" into
// tempFileName (MAX_PATH units). With unique 0 a free number is chosen and the file is created,
// empty, exclusively and with mode 0600, never through a link; otherwise the low 16 bits of unique
// are used and no file is made. Returns the number used; on failure 0, with tempFileName emptied
// (ERROR_FILE_EXISTS when every number is taken, ERROR_BUFFER_OVERFLOW for a name of MAX_PATH
// units or more).
UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);

BOOL DeleteFileW(LPCWSTR fileName);
