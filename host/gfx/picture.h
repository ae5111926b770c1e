// Pictures of a drawing through a view: SVG text and PNG images. Writing fails with a
// std::runtime_error that names the file and the reason.
#pragma once

#include <string>

#include "gfx/scene.h"
#include "gfx/view.h"

namespace hostcad::gfx {

std::string svgPicture(const Scene& scene, const View& view);
void writeSvgPicture(const std::string& path, const Scene& scene, const View& view);
void writePngPicture(const std::string& path, const Scene& scene, const View& view);

}  // namespace hostcad::gfx
