#include "gfx/png_file.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace hostcad::gfx {
namespace {

struct Palette {
  std::vector<std::uint8_t> indices;  // one a pixel, rows packed
  std::vector<std::uint8_t> colors;   // red, green, blue of each index
};

// Cairo keeps an RGB24 pixel as one native 32-bit word 0x00RRGGBB.
std::uint32_t pixelAt(const unsigned char* row, int x) {
  std::uint32_t word;
  std::memcpy(&word, row + 4 * x, sizeof word);
  return word & 0xFFFFFFu;
}

// The image as palette indices, or nothing when it holds more than 256 colours. Neighbouring
// pixels are mostly the same colour, so the table is asked only when the colour changes.
std::optional<Palette> paletteOf(const unsigned char* data, int width, int height, int stride) {
  constexpr std::size_t kSlots = 1024;  // a power of two, four times the colours a palette holds
  std::array<std::uint32_t, kSlots> keys{};
  std::array<std::int16_t, kSlots> slots;
  slots.fill(-1);
  Palette palette;
  palette.indices.resize(static_cast<std::size_t>(width) * height);
  std::uint8_t* out = palette.indices.data();
  std::uint32_t last = 0xFFFFFFFFu;  // no RGB24 colour
  std::uint8_t lastIndex = 0;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t color = pixelAt(row, x);
      if (color != last) {
        std::size_t slot = (color * 2654435761u) % kSlots;
        while (slots[slot] >= 0 && keys[slot] != color) slot = (slot + 1) % kSlots;
        if (slots[slot] < 0) {
          std::size_t count = palette.colors.size() / 3;
          if (count == 256) return std::nullopt;
          keys[slot] = color;
          slots[slot] = static_cast<std::int16_t>(count);
          palette.colors.insert(palette.colors.end(),
                                {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                                 static_cast<std::uint8_t>(color)});
        }
        last = color;
        lastIndex = static_cast<std::uint8_t>(slots[slot]);
      }
      *out++ = lastIndex;
    }
  }
  return palette;
}

std::vector<std::uint8_t> packedRgb(const unsigned char* data, int width, int height, int stride) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  std::uint8_t* out = rgb.data();
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t color = pixelAt(row, x);
      *out++ = static_cast<std::uint8_t>(color >> 16);
      *out++ = static_cast<std::uint8_t>(color >> 8);
      *out++ = static_cast<std::uint8_t>(color);
    }
  }
  return rgb;
}

// The PNG stream of the image, or an empty one with the reason in error.
std::vector<unsigned char> encoded(const unsigned char* data, int width, int height, int stride, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  // No colour space chunk: the file says what cairo's own PNG writer said, plain RGB values.
  png.flags = PNG_IMAGE_FLAG_FAST | PNG_IMAGE_FLAG_COLORSPACE_NOT_sRGB;
  std::optional<Palette> palette = paletteOf(data, width, height, stride);
  std::vector<std::uint8_t> rgb;
  if (palette) {
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(palette->colors.size() / 3);
  } else {
    png.format = PNG_FORMAT_RGB;
    rgb = packedRgb(data, width, height, stride);
  }
  // Room for the stream however little it compresses; only what is written is touched.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::unique_ptr<unsigned char[]> room(new unsigned char[size]);
  int done = palette ? png_image_write_to_memory(&png, room.get(), &size, 0, palette->indices.data(), width,
                                                 palette->colors.data())
                     : png_image_write_to_memory(&png, room.get(), &size, 0, rgb.data(), 3 * width, nullptr);
  if (!done) {
    error = png.message;
    png_image_free(&png);
    return {};
  }
  return std::vector<unsigned char>(room.get(), room.get() + size);
}

}  // namespace

void writePngFile(const std::string& path, cairo_surface_t* image) {
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  if (data == nullptr || cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24)
    throw std::runtime_error("cannot write " + path + ": the picture is not an opaque image");
  std::string error;
  std::vector<unsigned char> stream =
      encoded(data, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
              cairo_image_surface_get_stride(image), error);
  if (stream.empty()) throw std::runtime_error("cannot write " + path + ": " + error);
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  bool opened = out.is_open();
  if (out) out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
  if (out) out.close();
  if (!out) {
    std::string reason = errno != 0 ? std::strerror(errno) : "write failed";
    // A picture cut short is no picture, and opening the file had already emptied it.
    if (opened) std::remove(path.c_str());
    throw std::runtime_error("cannot write " + path + ": " + reason);
  }
}

}  // namespace hostcad::gfx
