// Reading the module's pictures: BMP files (24 or 32 bits per pixel, uncompressed) and ICO
// files (32-bit images with alpha, or PNG images). Every size is checked against the bytes.
#pragma once

#include <cstddef>
#include <string>

#include "ui/window/window.h"

namespace platform::ui {

// An RGB24 surface; empty with the reason in error when the bytes are not such a BMP.
SurfacePtr decodeBmp(const unsigned char* data, std::size_t size, std::string& error);

// The icon's image that suits the size best (the exact size, else the nearest larger one,
// else the largest), scaled to size x size; size 0 keeps the image's own size.
SurfacePtr decodeIco(const unsigned char* data, std::size_t size, int wantedSize, std::string& error);

}  // namespace platform::ui
