// Device contexts: a window's DC draws into its top-level window's picture at the window's
// client area; a memory DC draws into the bitmap selected into it.
#pragma once

#include "gui/win_gdi.h"
#include "ui/window/window.h"

namespace platform::ui {

struct DeviceContext {
  HDC handle = nullptr;
  cairo_t* cr = nullptr;  // owned; null for a memory DC with no bitmap selected
  HWND window = nullptr;
  HBITMAP bitmap = nullptr;  // memory DC: the selected bitmap
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
};

HDC createWindowDC(HWND window);
HDC createMemoryDC();
DeviceContext* findDC(HDC dc);
bool deleteDC(HDC dc);
// A memory DC draws into its new bitmap from now on; gives the bitmap it had.
HBITMAP selectBitmap(DeviceContext& dc, HBITMAP bitmap);

}  // namespace platform::ui
