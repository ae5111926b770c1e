// Why a temporary sound file could not be made, written or read, in words for the user.
#pragma once

#include "gui/cstring.h"
#include "os/wintypes.h"

// The reason behind a system error number (GetLastError).
CString systemErrorText(DWORD error);
// The reason behind a C library error number (errno).
CString errnoText(int error);
// The user's temporary folder, as the temporary files are made in it.
CString tempAudioFolder();
