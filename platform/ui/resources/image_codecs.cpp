#include "ui/resources/image_codecs.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::ui {
namespace {

std::uint32_t u32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct DibHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bits = 0;
  std::uint32_t headerSize = 0;
};

bool readDibHeader(const unsigned char* p, std::size_t size, DibHeader& h, std::string& error) {
  if (size < 40) {
    error = "bitmap header is cut short";
    return false;
  }
  h.headerSize = u32(p);
  h.width = static_cast<std::int32_t>(u32(p + 4));
  h.height = static_cast<std::int32_t>(u32(p + 8));
  h.bits = u16(p + 14);
  std::uint32_t compression = u32(p + 16);
  if (h.headerSize < 40 || h.headerSize > size) {
    error = "bad bitmap header size";
    return false;
  }
  if (compression != 0 && !(compression == 3 && h.bits == 32)) {
    error = "compressed bitmaps are not read";
    return false;
  }
  if (h.bits != 24 && h.bits != 32) {
    error = "only 24- and 32-bit bitmaps are read";
    return false;
  }
  if (h.width <= 0 || h.width > 4096 || h.height == 0 || h.height > 8192 || h.height < -8192) {
    error = "bad bitmap size";
    return false;
  }
  return true;
}

// Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 gives 3 words, so 12
// bytes of which 9 are used.
std::size_t rowBytes(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

// Copies DIB rows (bottom-up unless the height is negative) into an image surface.
SurfacePtr readPixels(const unsigned char* pixels, std::size_t available, int width, int height, int bits,
                      bool withAlpha, std::string& error) {
  bool topDown = height < 0;
  int rows = topDown ? -height : height;
  std::size_t stride = rowBytes(width, bits);
  if (stride * rows > available) {
    error = "bitmap pixels are cut short";
    return nullptr;
  }
  SurfacePtr surface(cairo_image_surface_create(withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, rows));
  cairo_surface_flush(surface.get());
  unsigned char* out = cairo_image_surface_get_data(surface.get());
  int outStride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < rows; ++y) {
    const unsigned char* in = pixels + stride * (topDown ? y : rows - 1 - y);
    auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(outStride) * y);
    for (int x = 0; x < width; ++x) {
      const unsigned char* px = in + x * (bits / 8);
      std::uint32_t a = withAlpha ? px[3] : 255;
      // Cairo keeps colours multiplied by alpha.
      std::uint32_t r = px[2] * a / 255, g = px[1] * a / 255, b = px[0] * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

struct PngReader {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos = 0;
};

cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  // pos never exceeds size, so the subtraction cannot wrap; a request is met in full or refused.
  if (length > reader->size - reader->pos) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, reader->data + reader->pos, length);
  reader->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

SurfacePtr decodeIconImage(const unsigned char* p, std::size_t size, std::string& error) {
  if (size >= 8 && std::memcmp(p, "\x89PNG", 4) == 0) {
    PngReader reader{p, size};
    SurfacePtr surface(cairo_image_surface_create_from_png_stream(readPng, &reader));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
      error = "icon image is not a readable PNG";
      return nullptr;
    }
    return surface;
  }
  DibHeader h;
  if (!readDibHeader(p, size, h, error)) return nullptr;
  if (h.bits != 32) {
    error = "only 32-bit icon images are read";
    return nullptr;
  }
  // An icon's DIB is twice as high: the colour rows, then the transparency mask.
  return readPixels(p + h.headerSize, size - h.headerSize, h.width, h.height / 2, 32, true, error);
}

SurfacePtr scaled(SurfacePtr image, int size) {
  int w = cairo_image_surface_get_width(image.get());
  int h = cairo_image_surface_get_height(image.get());
  // Returns the image itself when nothing is to be done; otherwise both axes are stretched to
  // size, so a picture that is not square changes its proportions.
  if (size <= 0 || (w == size && h == size)) return image;
  SurfacePtr out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  cairo_t* cr = cairo_create(out.get());
  cairo_scale(cr, static_cast<double>(size) / w, static_cast<double>(size) / h);
  cairo_set_source_surface(cr, image.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

}  // namespace

SurfacePtr decodeBmp(const unsigned char* data, std::size_t size, std::string& error) {
  if (size < 14 + 40 || data[0] != 'B' || data[1] != 'M') {
    error = "not a BMP file";
    return nullptr;
  }
  std::uint32_t offset = u32(data + 10);
  DibHeader h;
  if (!readDibHeader(data + 14, size - 14, h, error)) return nullptr;
  if (offset < 14 + h.headerSize || offset > size) {
    error = "bad offset of the bitmap pixels";
    return nullptr;
  }
  return readPixels(data + offset, size - offset, h.width, h.height, h.bits, false, error);
}

SurfacePtr decodeIco(const unsigned char* data, std::size_t size, int wantedSize, std::string& error) {
  if (size < 6 || u16(data) != 0 || u16(data + 2) != 1) {
    error = "not an ICO file";
    return nullptr;
  }
  int count = u16(data + 4);
  if (count == 0 || 6 + 16 * static_cast<std::size_t>(count) > size) {
    error = "icon directory is cut short";
    return nullptr;
  }
  int best = -1;
  int bestSize = 0;
  // The first entry is taken as a start and equal sizes keep the earlier one. With 16, 32 and 48
  // in the file and 24 wanted, 16 is replaced by 32, the first that is large enough, and 48 loses
  // as the larger fit.
  for (int i = 0; i < count; ++i) {
    const unsigned char* entry = data + 6 + 16 * i;
    int s = entry[0] == 0 ? 256 : entry[0];
    bool better = best < 0;
    if (!better && wantedSize > 0) {
      bool fits = s >= wantedSize, bestFits = bestSize >= wantedSize;
      better = (fits && !bestFits) || (fits && bestFits && s < bestSize) || (!fits && !bestFits && s > bestSize);
    } else if (!better) {
      better = s > bestSize;
    }
    if (better) {
      best = i;
      bestSize = s;
    }
  }
  const unsigned char* entry = data + 6 + 16 * best;
  std::uint32_t length = u32(entry + 8);
  std::uint32_t offset = u32(entry + 12);
  // Testing offset first keeps size - offset from wrapping; adding offset and length instead could
  // overflow 32 bits.
  if (offset > size || length > size - offset) {
    error = "icon image lies outside the file";
    return nullptr;
  }
  SurfacePtr image = decodeIconImage(data + offset, length, error);
  if (!image) return nullptr;
  return scaled(std::move(image), wantedSize);
}

}  // namespace platform::ui
