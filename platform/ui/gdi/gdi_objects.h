// Brushes, bitmaps and icons by handle. Bitmaps are device-independent pictures (cairo image
// surfaces, RGB24); icons keep their alpha (ARGB32).
#pragma once

#include "gui/win_gdi.h"
#include "ui/window/window.h"

namespace platform::ui {

struct Brush {
  COLORREF color = 0;
  bool system = false;  // a system colour's brush, never deleted
};

HBRUSH addBrush(COLORREF color, bool system);
const Brush* findBrush(HBRUSH brush);
bool deleteBrush(HBRUSH brush);

HBITMAP addBitmap(SurfacePtr surface);
cairo_surface_t* findBitmap(HBITMAP bitmap);
bool deleteBitmap(HBITMAP bitmap);

HICON addIcon(SurfacePtr surface);
cairo_surface_t* findIcon(HICON icon);
bool deleteIcon(HICON icon);

COLORREF systemColor(int index);

// Cairo's colour from a COLORREF.
void setSourceColor(cairo_t* cr, COLORREF color);

}  // namespace platform::ui
