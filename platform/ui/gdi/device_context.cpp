#include "ui/gdi/device_context.h"

#include <map>

#include "ui/gdi/gdi_objects.h"

namespace platform::ui {
namespace {

struct Contexts {
  std::map<std::uintptr_t, DeviceContext> table;
  std::uintptr_t next = 0x30000;
};

Contexts& contexts() {
  static Contexts c;
  return c;
}

// Keys rise by 4 and are not reused, so an old handle cannot match a newer context.
DeviceContext& add() {
  auto& c = contexts();
  std::uintptr_t key = c.next;
  c.next += 4;
  DeviceContext& dc = c.table[key];
  dc.handle = reinterpret_cast<HDC>(key);
  return dc;
}

}  // namespace

HDC createWindowDC(HWND handle) {
  Window* window = findWindow(handle);
  Window* top = topLevelOf(handle);
  if (window == nullptr || top == nullptr) return nullptr;
  if (!top->surface) resizeSurface(*top);
  DeviceContext& dc = add();
  dc.window = handle;
  dc.cr = cairo_create(top->surface.get());
  POINT origin = window->parent == nullptr ? clientOrigin(*window) : POINT{window->rect.left, window->rect.top};
  RECT client = window->parent == nullptr
                    ? clientRect(*window)
                    : RECT{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
  cairo_translate(dc.cr, origin.x - top->rect.left, origin.y - top->rect.top);
  cairo_rectangle(dc.cr, 0, 0, client.right, client.bottom);
  cairo_clip(dc.cr);
  return dc.handle;
}

HDC createMemoryDC() { return add().handle; }

DeviceContext* findDC(HDC dc) {
  auto& table = contexts().table;
  auto it = table.find(reinterpret_cast<std::uintptr_t>(dc));
  return it == table.end() ? nullptr : &it->second;
}

bool deleteDC(HDC handle) {
  DeviceContext* dc = findDC(handle);
  if (dc == nullptr) return false;
  if (dc->cr != nullptr) cairo_destroy(dc->cr);
  contexts().table.erase(reinterpret_cast<std::uintptr_t>(handle));
  return true;
}

HBITMAP selectBitmap(DeviceContext& dc, HBITMAP bitmap) {
  // Looked up before anything changes, so an unknown bitmap leaves the old selection usable.
  cairo_surface_t* surface = findBitmap(bitmap);
  if (surface == nullptr) return nullptr;
  HBITMAP previous = dc.bitmap;
  if (dc.cr != nullptr) cairo_destroy(dc.cr);
  dc.cr = cairo_create(surface);
  dc.bitmap = bitmap;
  return previous;
}

}  // namespace platform::ui
