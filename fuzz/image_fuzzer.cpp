// Reads arbitrary bytes as the file an image entity names: the checks before decoding, then
// gdk-pixbuf's PNG or JPEG decoder within the size limits, and the pixels made of what it gives.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gfx/image_file.h"

namespace {

// One anonymous in-memory file for every input, rewritten each time.
int inputFile() {
  static const int fd = ::memfd_create("image_fuzzer", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  return fd;
}

// With HOSTCAD_FUZZ_SEEDS naming a folder, a small picture of each kind is written there first.
void writeSeeds(const std::string& folder) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 12, 9);
  if (pixbuf == nullptr) std::abort();
  gdk_pixbuf_fill(pixbuf, 0xc0408080);
  bool saved = gdk_pixbuf_save(pixbuf, (folder + "/seed.png").c_str(), "png", nullptr, nullptr) &&
               gdk_pixbuf_save(pixbuf, (folder + "/seed.jpg").c_str(), "jpeg", nullptr, "quality", "80", nullptr);
  g_object_unref(pixbuf);
  if (!saved) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("HOSTCAD_FUZZ_SEEDS")) writeSeeds(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = inputFile();
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  hostcad::gfx::ImageRead read = hostcad::gfx::readImageFile("/proc/self/fd/" + std::to_string(fd));
  if (!read.found) std::abort();
  if (!read.file) {
    if (read.reason.empty()) std::abort();
    return 0;
  }
  // A picture that reads has the pixels its size says, within the limits, and the bytes it came from.
  const hostcad::gfx::ImageFile& image = *read.file;
  if (image.width <= 0 || image.height <= 0) std::abort();
  if (static_cast<std::int64_t>(image.width) * image.height > hostcad::gfx::kImagePixelLimit) std::abort();
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    std::abort();
  if (image.bytes.size() != size) std::abort();
  for (std::uint32_t pixel : image.pixels) {
    // Premultiplied: no colour exceeds its pixel's alpha.
    std::uint32_t alpha = pixel >> 24;
    if (((pixel >> 16) & 0xff) > alpha || ((pixel >> 8) & 0xff) > alpha || (pixel & 0xff) > alpha) std::abort();
  }
  return 0;
}
