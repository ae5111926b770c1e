// Basic integer, character and handle types that module code spells the Windows way.
// Widths follow the Windows data model (LONG and DWORD are 32 bits), not the LP64 one.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

using WCHAR = char16_t;
using TCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPTSTR = TCHAR*;
using LPCTSTR = const TCHAR*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;

using HANDLE = void*;

// Distinct opaque handle types, so that a window cannot be passed where an icon is expected.
#define HOSTCAD_DECLARE_HANDLE(name) \
  struct name##__;                   \
  using name = name##__*
HOSTCAD_DECLARE_HANDLE(HINSTANCE);
HOSTCAD_DECLARE_HANDLE(HKEY);
HOSTCAD_DECLARE_HANDLE(HWND);
HOSTCAD_DECLARE_HANDLE(HICON);
HOSTCAD_DECLARE_HANDLE(HBITMAP);
HOSTCAD_DECLARE_HANDLE(HBRUSH);
HOSTCAD_DECLARE_HANDLE(HDC);
HOSTCAD_DECLARE_HANDLE(HMENU);
HOSTCAD_DECLARE_HANDLE(HFONT);
HOSTCAD_DECLARE_HANDLE(HGDIOBJ);
#undef HOSTCAD_DECLARE_HANDLE
using HMODULE = HINSTANCE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define WINAPI
#define APIENTRY
#define CALLBACK

// Wide literals: every string a module handles is UTF-16.
#define _T(x) u##x
#define _TEXT(x) u##x
#define TEXT(x) u##x

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define MAKELONG(a, b) (static_cast<LONG>(static_cast<WORD>(a) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
