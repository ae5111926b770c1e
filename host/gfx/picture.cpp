#include "gfx/picture.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "gfx/cairo_canvas.h"
#include "gfx/svg_canvas.h"

namespace hostcad::gfx {

std::string svgPicture(const Scene& scene, const View& view) {
  SvgCanvas canvas(view.widthPixels, view.heightPixels);
  renderScene(scene, view, canvas);
  return canvas.finish();
}

void writeSvgPicture(const std::string& path, const Scene& scene, const View& view) {
  std::string svg = svgPicture(scene, view);
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
  if (out) out.close();
  if (!out)
    throw std::runtime_error("cannot write " + path + ": " + (errno != 0 ? std::strerror(errno) : "write failed"));
}

void writePngPicture(const std::string& path, const Scene& scene, const View& view) {
  CairoCanvas canvas(view.widthPixels, view.heightPixels);
  renderScene(scene, view, canvas);
  canvas.writePng(path);
}

}  // namespace hostcad::gfx
