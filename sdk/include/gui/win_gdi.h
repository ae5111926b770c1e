// Drawing: device contexts, solid brushes, bitmaps and stretched copies.
#pragma once

#include "gui/win_geometry.h"
#include "os/wintypes.h"

// Drawing goes through handles: a device context keeps the colours, modes and selected bitmap that
// later calls on it use. To draw a bitmap, select it into a compatible context and pass that as
// the source of BitBlt or StretchBlt. Afterwards select the previous bitmap back, before deleting
// the context or the bitmap.
#define TRANSPARENT 1
#define OPAQUE 2

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

#define SRCCOPY 0x00CC0020

// Indices for GetSysColor and GetSysColorBrush, not colours: COLOR_WINDOW used as a COLORREF would
// be red 5, green 0, blue 0, almost black.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22

// Can't collide with a colour made by RGB, which leaves the top byte zero: white is 0x00FFFFFF.
#define CLR_INVALID 0xFFFFFFFF

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  // Bytes from one row to the next, padding included: with rows aligned to four bytes, 3 pixels of
  // 24 bits take 9 bytes but the step is 12.
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 0;
  WORD bmBitsPixel = 0;
  LPVOID bmBits = nullptr;
};

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, int widthSource,
                int heightSource, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

HBRUSH CreateSolidBrush(COLORREF color);
COLORREF GetSysColor(int index);
// A system colour's brush belongs to the system: deleting it does nothing.
HBRUSH GetSysColorBrush(int index);
BOOL DeleteObject(HGDIOBJ object);
BOOL DeleteObject(HBRUSH brush);
BOOL DeleteObject(HBITMAP bitmap);
int GetObject(HBITMAP bitmap, int size, LPVOID out);
