/*
 * Works out a window's starting corner from per-user registry values, checking each axis on its
 * own against the primary screen, and stores a window's edges.
 */
#include "ui/window_placement.h"

#include "shell/settings_store.h"

POINT rememberedPlace(const WCHAR* keyPath, int windowWidth) {
  int top = readRegDword(HKEY_CURRENT_USER, keyPath, windowTopReadValue);
  int left = readRegDword(HKEY_CURRENT_USER, keyPath, windowLeftValue);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // A place remembered on another monitor, or on a larger screen, would hide the window.
  if (left < 0 || left > screenWidth - 50) left = screenWidth / 2 - windowWidth / 2;
  // On a screen 1080 pixels high, a top of 580 is kept and 581 becomes 0.
  if (top < 0 || top > screenHeight - 500) top = 0;
  return POINT{left, top};
}

void rememberPlace(const WCHAR* keyPath, const RECT& windowRect) {
  writeRegDword(HKEY_CURRENT_USER, keyPath, windowTopValue, windowRect.top);
  writeRegDword(HKEY_CURRENT_USER, keyPath, windowLeftValue, windowRect.left);
}
