#include "ui/render/snapshot.h"

#include "ui/render/painter.h"
#include "ui/window/window.h"

namespace platform::ui {

std::string writeSnapshot(HWND handle, const std::string& pngPath) {
  Window* window = findWindow(handle);
  if (window == nullptr) return "the window is not open";
  if (!window->surface) resizeSurface(*window);
  cairo_surface_flush(window->surface.get());
  cairo_status_t status = cairo_surface_write_to_png(window->surface.get(), pngPath.c_str());
  if (status != CAIRO_STATUS_SUCCESS)
    return std::string("cannot write ") + pngPath + ": " + cairo_status_to_string(status);
  return {};
}

}  // namespace platform::ui
