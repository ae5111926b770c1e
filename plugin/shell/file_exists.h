// Whether the file system reports a status for a path: a file or folder of that name exists.
#pragma once

#include "gui/cstring.h"

bool fileExists(const CString& path);
