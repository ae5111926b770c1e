// Wide C-string helpers of the C run-time library, over UTF-16.
#pragma once

#include <cstddef>

#include "os/wintypes.h"

std::size_t wcslen(const WCHAR* s);
WCHAR* wcscpy(WCHAR* dst, const WCHAR* src);
WCHAR* wcsncpy(WCHAR* dst, const WCHAR* src, std::size_t n);
WCHAR* wcscat(WCHAR* dst, const WCHAR* src);
int wcscmp(const WCHAR* a, const WCHAR* b);
int wcsncmp(const WCHAR* a, const WCHAR* b, std::size_t n);
// Case-insensitive comparisons fold ASCII letters only, as the C locale does.
int _wcsicmp(const WCHAR* a, const WCHAR* b);
int _wcsnicmp(const WCHAR* a, const WCHAR* b, std::size_t n);
const WCHAR* wcschr(const WCHAR* s, WCHAR c);
const WCHAR* wcsrchr(const WCHAR* s, WCHAR c);
const WCHAR* wcsstr(const WCHAR* haystack, const WCHAR* needle);
// Bounded copy and concatenation: return 0, or a non-zero error when the target is too small
// (the target then holds an empty string).
int wcscpy_s(WCHAR* dst, std::size_t size, const WCHAR* src);
int wcsncpy_s(WCHAR* dst, std::size_t size, const WCHAR* src, std::size_t count);
int wcscat_s(WCHAR* dst, std::size_t size, const WCHAR* src);
int _wtoi(const WCHAR* s);
double _wtof(const WCHAR* s);

// printf-style formatting into a wide buffer; %s takes a wide string, %hs a narrow one.
// Writes at most size units including the terminator; returns the length written,
// or -1 when the text did not fit (the buffer then holds the truncated text).
int swprintf_s(WCHAR* buffer, std::size_t size, const WCHAR* format, ...);
int _snwprintf(WCHAR* buffer, std::size_t size, const WCHAR* format, ...);
