// CImage over the platform's device-independent bitmaps.
#include "gui/image.h"

#include "gui/win_user.h"

CImage::~CImage() { Destroy(); }

void CImage::LoadFromResource(HINSTANCE module, UINT id) { LoadFromResource(module, MAKEINTRESOURCEW(id)); }

// The former bitmap goes first, so a failed load leaves the image empty and does not keep the old
// picture. There is no return value; a caller can tell from a width of 0.
void CImage::LoadFromResource(HINSTANCE module, LPCTSTR name) {
  Destroy();
  bitmap_ = reinterpret_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// Takes ownership: the bitmap is deleted with the image unless Detach hands it back first.
void CImage::Attach(HBITMAP bitmap) {
  Destroy();
  bitmap_ = bitmap;
}

HBITMAP CImage::Detach() {
  HBITMAP bitmap = bitmap_;
  bitmap_ = nullptr;
  return bitmap;
}

void CImage::Destroy() {
  if (bitmap_ != nullptr) DeleteObject(Detach());
}

// Gives 0 for an empty image and for a handle the bitmap table does not know. Drawing with such a
// size then fails, since the global StretchBlt refuses sizes of zero or less.
int CImage::GetWidth() const {
  BITMAP info;
  return bitmap_ != nullptr && GetObject(bitmap_, sizeof info, &info) != 0 ? info.bmWidth : 0;
}

int CImage::GetHeight() const {
  BITMAP info;
  return bitmap_ != nullptr && GetObject(bitmap_, sizeof info, &info) != 0 ? info.bmHeight : 0;
}

int CImage::GetBPP() const { return bitmap_ != nullptr ? 24 : 0; }

BOOL CImage::StretchBlt(HDC dest, int x, int y, int width, int height, DWORD rop) const {
  return StretchBlt(dest, x, y, width, height, 0, 0, GetWidth(), GetHeight(), rop);
}

// Right and bottom are exclusive: left 10 and right 110 make a width of 100.
BOOL CImage::StretchBlt(HDC dest, const RECT& destRect, DWORD rop) const {
  return StretchBlt(dest, destRect.left, destRect.top, destRect.right - destRect.left, destRect.bottom - destRect.top,
                    rop);
}

// The other drawing methods end here. The bitmap is selected into a temporary memory DC, and
// deleting that DC frees only the context, so the bitmap stays with the image and needs no
// deselecting. The stretch mode set on dest decides how pixels are filtered.
BOOL CImage::StretchBlt(HDC dest, int x, int y, int width, int height, int xSource, int ySource, int widthSource,
                        int heightSource, DWORD rop) const {
  if (bitmap_ == nullptr) return FALSE;
  HDC source = CreateCompatibleDC(dest);
  SelectObject(source, bitmap_);
  BOOL drawn = ::StretchBlt(dest, x, y, width, height, source, xSource, ySource, widthSource, heightSource, rop);
  DeleteDC(source);
  return drawn;
}

BOOL CImage::StretchBlt(HDC dest, const RECT& destRect, const RECT& sourceRect, DWORD rop) const {
  return StretchBlt(dest, destRect.left, destRect.top, destRect.right - destRect.left, destRect.bottom - destRect.top,
                    sourceRect.left, sourceRect.top, sourceRect.right - sourceRect.left,
                    sourceRect.bottom - sourceRect.top, rop);
}

BOOL CImage::BitBlt(HDC dest, int x, int y, DWORD rop) const {
  return StretchBlt(dest, x, y, GetWidth(), GetHeight(), 0, 0, GetWidth(), GetHeight(), rop);
}
