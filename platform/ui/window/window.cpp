#include "ui/window/window.h"

#include <map>

namespace platform::ui {
namespace {

struct Model {
  std::map<std::uintptr_t, std::unique_ptr<Window>> windows;
  std::uintptr_t nextHandle = 0x10000;
  int surfaceScale = 1;
};

Model& model() {
  static Model m;
  return m;
}

}  // namespace

Window* findWindow(HWND handle) {
  auto& windows = model().windows;
  auto it = windows.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == windows.end() ? nullptr : it->second.get();
}

Window& addWindow(WindowKind kind, HWND parent) {
  auto& m = model();
  auto window = std::make_unique<Window>();
  window->handle = reinterpret_cast<HWND>(m.nextHandle);
  // Handles only count upwards, 0x10000, then 0x10004, so the map's key order is also creation
  // order, which topLevelWindows depends on.
  m.nextHandle += 4;
  window->kind = kind;
  window->parent = parent;
  if (Window* p = findWindow(parent)) p->children.push_back(window->handle);
  Window& added = *window;
  m.windows.emplace(reinterpret_cast<std::uintptr_t>(added.handle), std::move(window));
  return added;
}

void removeWindow(HWND handle) {
  Window* window = findWindow(handle);
  if (window == nullptr) return;
  // Children are not removed along with it; sendNcDestroy has to remove them first.
  if (Window* parent = findWindow(window->parent)) std::erase(parent->children, handle);
  // Other windows may still name this one as focus or owner, so the whole map is scanned before
  // the Window is freed.
  for (auto& [key, other] : model().windows) {
    if (other->focus == handle) other->focus = nullptr;
    if (other->owner == handle) other->owner = nullptr;
  }
  model().windows.erase(reinterpret_cast<std::uintptr_t>(handle));
}

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> result;
  for (const auto& [key, window] : model().windows) {
    if (window->parent == nullptr && !window->destroying) result.push_back(window->handle);
  }
  return result;
}

Window* topLevelOf(HWND handle) {
  Window* window = findWindow(handle);
  while (window != nullptr && window->parent != nullptr) window = findWindow(window->parent);
  return window;
}

FrameInsets frameInsets(const Window& window) {
  FrameInsets insets;
  // Children have no frame, whatever their style bits say.
  if (window.parent != nullptr) return insets;
  int border = 0;
  if ((window.style & (WS_DLGFRAME | WS_THICKFRAME)) != 0 || (window.style & DS_MODALFRAME) != 0) {
    border = 3;
  } else if ((window.style & WS_BORDER) != 0) {
    border = 1;
  }
  insets.left = insets.right = insets.top = insets.bottom = border;
  // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask must match or a
  // plain border would count as a caption. With a caption the border is 3 and the top inset 25.
  if ((window.style & WS_CAPTION) == WS_CAPTION) insets.top += kCaptionHeight;
  return insets;
}

POINT clientOrigin(const Window& window) {
  FrameInsets insets = frameInsets(window);
  return POINT{window.rect.left + insets.left, window.rect.top + insets.top};
}

// A captioned window of 200 by 100 leaves 194 by 72: 3 pixels on each side, 25 at the top and 3 at
// the bottom.
RECT clientRect(const Window& window) {
  FrameInsets insets = frameInsets(window);
  return RECT{0, 0, window.rect.right - window.rect.left - insets.left - insets.right,
              window.rect.bottom - window.rect.top - insets.top - insets.bottom};
}

bool isVisible(const Window& window) {
  const Window* w = &window;
  while (w != nullptr) {
    if ((w->style & WS_VISIBLE) == 0) return false;
    w = findWindow(w->parent);
  }
  return true;
}

// Checks this window's own bit only; unlike isVisible it ignores the parents.
bool isEnabled(const Window& window) { return (window.style & WS_DISABLED) == 0; }

void invalidate(Window& window, bool erase) {
  window.needsPaint = true;
  // An erase already requested survives a later call that does not ask for one.
  window.needsErase = window.needsErase || erase;
  if ((window.style & WS_CLIPCHILDREN) != 0) return;
  for (HWND child : window.children) {
    if (Window* c = findWindow(child)) invalidate(*c, erase);
  }
}

void resizeSurface(Window& window) {
  const int scale = model().surfaceScale;
  int width = std::max(1, static_cast<int>(window.rect.right - window.rect.left)) * scale;
  int height = std::max(1, static_cast<int>(window.rect.bottom - window.rect.top)) * scale;
  if (window.surface && cairo_image_surface_get_width(window.surface.get()) == width &&
      cairo_image_surface_get_height(window.surface.get()) == height) {
    return;
  }
  window.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  // Everything draws in window pixels; cairo maps them onto the device pixels.
  cairo_surface_set_device_scale(window.surface.get(), scale, scale);
  invalidate(window, true);
}

void setSurfaceScale(int scale) { model().surfaceScale = std::max(1, scale); }
int surfaceScale() { return model().surfaceScale; }

const char* kindName(WindowKind kind) {
  switch (kind) {
    case WindowKind::Dialog:
      return "dialog";
    case WindowKind::Button:
      return "button";
    case WindowKind::Edit:
      return "edit";
    case WindowKind::Static:
      return "static";
  }
  return "window";
}

}  // namespace platform::ui
