// Writes an opaque cairo image (CAIRO_FORMAT_RGB24) as a PNG file. A sheet that holds at most
// 256 colours, as line drawings with antialiased edges mostly do, is written with a palette: the
// same pixels in a third of the bytes to compress. Compression is set for speed, since a picture
// is written once and read back a few times at most.
#pragma once

#include <cairo.h>

#include <string>

namespace hostcad::gfx {

// Throws std::runtime_error naming the file and the reason when it cannot be written.
void writePngFile(const std::string& path, cairo_surface_t* image);

}  // namespace hostcad::gfx
