// The drawing functions of win_gdi.h over device contexts and the object tables.
#include <cstring>
#include <map>

#include "gui/win_gdi.h"
#include "ui/gdi/device_context.h"
#include "ui/gdi/gdi_objects.h"

using platform::ui::DeviceContext;
using platform::ui::findDC;

namespace {

// The member pointer picks the setting, so one body serves all setters. It returns the previous
// value, or the caller's failure value when the handle is unknown.
template <typename T>
T exchange(HDC handle, T DeviceContext::*field, T value, T failed) {
  DeviceContext* dc = findDC(handle);
  if (dc == nullptr) return failed;
  T previous = dc->*field;
  dc->*field = value;
  return previous;
}

template <typename T>
T read(HDC handle, T DeviceContext::*field, T failed) {
  DeviceContext* dc = findDC(handle);
  return dc == nullptr ? failed : dc->*field;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) { return exchange(dc, &DeviceContext::textColor, color, CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return read(dc, &DeviceContext::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return exchange(dc, &DeviceContext::bkColor, color, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return read(dc, &DeviceContext::bkColor, CLR_INVALID); }

// An invalid mode and an unknown DC both give 0, which is neither TRANSPARENT nor OPAQUE and so
// cannot be mistaken for a previous mode.
int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return exchange(dc, &DeviceContext::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return read(dc, &DeviceContext::bkMode, 0); }

int SetStretchBltMode(HDC dc, int mode) {
  // The valid modes are consecutive numbers from BLACKONWHITE to HALFTONE, so a range check is
  // enough.
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return exchange(dc, &DeviceContext::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC dc) { return read(dc, &DeviceContext::stretchMode, 0); }

// The reference DC is ignored: each memory DC starts the same, with default colours and no bitmap.
HDC CreateCompatibleDC(HDC) { return platform::ui::createMemoryDC(); }
BOOL DeleteDC(HDC dc) { return platform::ui::deleteDC(dc) ? TRUE : FALSE; }

HBITMAP SelectObject(HDC handle, HBITMAP bitmap) {
  DeviceContext* dc = findDC(handle);
  return dc == nullptr ? nullptr : platform::ui::selectBitmap(*dc, bitmap);
}

BOOL StretchBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop) {
  DeviceContext* dest = findDC(destHandle);
  DeviceContext* source = findDC(sourceHandle);
  if (dest == nullptr || source == nullptr || dest->cr == nullptr || source->bitmap == nullptr) return FALSE;
  if (rop != SRCCOPY || width <= 0 || height <= 0 || widthSource <= 0 || heightSource <= 0) return FALSE;
  cairo_surface_t* picture = platform::ui::findBitmap(source->bitmap);
  cairo_t* cr = dest->cr;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, static_cast<double>(width) / widthSource, static_cast<double>(height) / heightSource);
  cairo_set_source_surface(cr, picture, -xSource, -ySource);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  // Halftone averages the source pixels that fall on one target pixel; the other modes
  // keep one of them.
  cairo_pattern_set_filter(pattern, dest->stretchMode == HALFTONE ? CAIRO_FILTER_BEST : CAIRO_FILTER_NEAREST);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
  return TRUE;
}

// Equal source and target sizes make both scale factors 1; the checks in StretchBlt apply here
// too.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
  return StretchBlt(dest, x, y, width, height, source, xSource, ySource, width, height, rop);
}

// Returns 1 when drawn and 0 for a missing DC, brush or rectangle. Right and bottom are exclusive,
// so 10 to 20 fills ten units.
int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = findDC(handle);
  const platform::ui::Brush* b = platform::ui::findBrush(brush);
  if (dc == nullptr || dc->cr == nullptr || b == nullptr || rect == nullptr) return 0;
  platform::ui::setSourceColor(dc->cr, b->color);
  cairo_rectangle(dc->cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  cairo_fill(dc->cr);
  return 1;
}

// The mask keeps the three colour bytes and drops the top one.
HBRUSH CreateSolidBrush(COLORREF color) { return platform::ui::addBrush(color & 0xFFFFFF, false); }

COLORREF GetSysColor(int index) { return platform::ui::systemColor(index); }

// Makes one brush per index and returns the same handle from then on, so callers share it and must
// not treat it as their own. Its colour is the one read at the first call.
HBRUSH GetSysColorBrush(int index) {
  static std::map<int, HBRUSH> brushes;
  auto it = brushes.find(index);
  if (it != brushes.end()) return it->second;
  HBRUSH brush = platform::ui::addBrush(platform::ui::systemColor(index), true);
  brushes.emplace(index, brush);
  return brush;
}

BOOL DeleteObject(HBRUSH brush) { return platform::ui::deleteBrush(brush) ? TRUE : FALSE; }
BOOL DeleteObject(HBITMAP bitmap) { return platform::ui::deleteBitmap(bitmap) ? TRUE : FALSE; }

// An untyped handle does not say what it is, so brushes are tried first and bitmaps second; this
// relies on the two kinds never sharing a handle value. The casts select the typed overloads,
// without which the function would call itself.
BOOL DeleteObject(HGDIOBJ object) {
  auto* raw = reinterpret_cast<void*>(object);
  if (DeleteObject(reinterpret_cast<HBRUSH>(raw))) return TRUE;
  return DeleteObject(reinterpret_cast<HBITMAP>(raw));
}

// Returns the number of bytes written, or 0 for an unknown bitmap, a null target or a buffer
// smaller than BITMAP. CImage relies on that 0 to avoid reading an unfilled structure.
int GetObject(HBITMAP bitmap, int size, LPVOID out) {
  cairo_surface_t* surface = platform::ui::findBitmap(bitmap);
  if (surface == nullptr || out == nullptr || size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP info;
  info.bmWidth = cairo_image_surface_get_width(surface);
  info.bmHeight = cairo_image_surface_get_height(surface);
  info.bmWidthBytes = cairo_image_surface_get_stride(surface);
  info.bmPlanes = 1;
  info.bmBitsPixel = 32;
  // Points into the surface's own memory and is no copy, so it must not be used once the bitmap is
  // deleted.
  info.bmBits = cairo_image_surface_get_data(surface);
  std::memcpy(out, &info, sizeof info);
  return sizeof info;
}
