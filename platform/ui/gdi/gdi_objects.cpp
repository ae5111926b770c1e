#include "ui/gdi/gdi_objects.h"

#include <map>

namespace platform::ui {
namespace {

struct Object {
  Brush brush;
  SurfacePtr surface;
  // addBrush relies on this default; the bitmap and icon paths set their kind themselves.
  enum class Kind { Brush, Bitmap, Icon } kind = Kind::Brush;
};

struct Objects {
  std::map<std::uintptr_t, Object> table;
  std::uintptr_t next = 0x20000;
};

Objects& objects() {
  static Objects o;
  return o;
}

// Keys only count upward, so a handle kept after deletion does not find a newer object: the first
// is 0x20000, the second 0x20004.
std::uintptr_t add(Object object) {
  auto& o = objects();
  std::uintptr_t key = o.next;
  o.next += 4;
  o.table.emplace(key, std::move(object));
  return key;
}

// A handle of another kind counts as unknown, and so does null, because keys start at 0x20000. The
// returned pointer holds until that entry is erased, since std::map does not move its elements.
Object* find(const void* handle, Object::Kind kind) {
  auto& table = objects().table;
  auto it = table.find(reinterpret_cast<std::uintptr_t>(handle));
  if (it == table.end() || it->second.kind != kind) return nullptr;
  return &it->second;
}

bool erase(const void* handle, Object::Kind kind) {
  if (find(handle, kind) == nullptr) return false;
  objects().table.erase(reinterpret_cast<std::uintptr_t>(handle));
  return true;
}

}  // namespace

HBRUSH addBrush(COLORREF color, bool system) {
  Object object;
  object.brush = Brush{color, system};
  return reinterpret_cast<HBRUSH>(add(std::move(object)));
}

const Brush* findBrush(HBRUSH brush) {
  Object* o = find(brush, Object::Kind::Brush);
  return o == nullptr ? nullptr : &o->brush;
}

bool deleteBrush(HBRUSH brush) {
  const Brush* b = findBrush(brush);
  if (b == nullptr) return false;
  // A system brush reports success but stays in the table, so its handle keeps working.
  if (b->system) return true;
  return erase(brush, Object::Kind::Brush);
}

HBITMAP addBitmap(SurfacePtr surface) {
  Object object;
  object.kind = Object::Kind::Bitmap;
  object.surface = std::move(surface);
  return reinterpret_cast<HBITMAP>(add(std::move(object)));
}

cairo_surface_t* findBitmap(HBITMAP bitmap) {
  Object* o = find(bitmap, Object::Kind::Bitmap);
  return o == nullptr ? nullptr : o->surface.get();
}

bool deleteBitmap(HBITMAP bitmap) { return erase(bitmap, Object::Kind::Bitmap); }

HICON addIcon(SurfacePtr surface) {
  Object object;
  object.kind = Object::Kind::Icon;
  object.surface = std::move(surface);
  return reinterpret_cast<HICON>(add(std::move(object)));
}

cairo_surface_t* findIcon(HICON icon) {
  Object* o = find(icon, Object::Kind::Icon);
  return o == nullptr ? nullptr : o->surface.get();
}

bool deleteIcon(HICON icon) { return erase(icon, Object::Kind::Icon); }

COLORREF systemColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
      return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_CAPTIONTEXT:
      return RGB(0, 0, 0);
    case COLOR_BTNFACE:
      return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
      return RGB(160, 160, 160);
    case COLOR_GRAYTEXT:
      return RGB(109, 109, 109);
    case COLOR_BTNHIGHLIGHT:
      return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW:
      return RGB(105, 105, 105);
    case COLOR_3DLIGHT:
      return RGB(227, 227, 227);
    case COLOR_HIGHLIGHT:
      return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT:
      return RGB(255, 255, 255);
    case COLOR_ACTIVECAPTION:
      return RGB(153, 180, 209);
    case COLOR_WINDOWFRAME:
      return RGB(100, 100, 100);
    default:
      return RGB(240, 240, 240);
  }
}

void setSourceColor(cairo_t* cr, COLORREF color) {
  // 255.0 forces floating division into Cairo's 0 to 1 range: RGB(0, 120, 215) becomes 0, about
  // 0.47 and about 0.84.
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

}  // namespace platform::ui
