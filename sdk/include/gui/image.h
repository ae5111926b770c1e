// An image held as a device-independent bitmap, loaded from a module's bitmap resource and
// drawn (stretched) into a device context.
#pragma once

#include "gui/win_gdi.h"
#include "gui/win_resources.h"
#include "os/wintypes.h"

class CImage {
 public:
  CImage() = default;
  ~CImage();
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  // Loads bitmap resource id of that module only; the image stays empty when there is none.
  void LoadFromResource(HINSTANCE module, UINT id);
  void LoadFromResource(HINSTANCE module, LPCTSTR name);
  void Attach(HBITMAP bitmap);
  HBITMAP Detach();
  void Destroy();

  bool IsNull() const { return bitmap_ == nullptr; }
  bool IsDIBSection() const { return bitmap_ != nullptr; }
  int GetWidth() const;
  int GetHeight() const;
  int GetBPP() const;
  operator HBITMAP() const { return bitmap_; }  // NOLINT

  // Copies the image (or a part of it) into a rectangle of dest, by dest's stretch mode.
  BOOL StretchBlt(HDC dest, int x, int y, int width, int height, DWORD rop = SRCCOPY) const;
  BOOL StretchBlt(HDC dest, const RECT& destRect, DWORD rop = SRCCOPY) const;
  BOOL StretchBlt(HDC dest, int x, int y, int width, int height, int xSource, int ySource, int widthSource,
                  int heightSource, DWORD rop = SRCCOPY) const;
  BOOL StretchBlt(HDC dest, const RECT& destRect, const RECT& sourceRect, DWORD rop = SRCCOPY) const;
  BOOL BitBlt(HDC dest, int x, int y, DWORD rop = SRCCOPY) const;

 private:
  HBITMAP bitmap_ = nullptr;
};
