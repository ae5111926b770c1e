#include "gfx/image_file.h"

#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <tuple>

namespace hostcad::gfx {

namespace {

struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
};

template <class T>
struct GObjectRef {
  T* object = nullptr;
  ~GObjectRef() {
    if (object != nullptr) g_object_unref(object);
  }
};

struct ErrorRef {
  GError* error = nullptr;
  ~ErrorRef() {
    if (error != nullptr) g_error_free(error);
  }
  std::string message() const { return error != nullptr ? error->message : "the picture is damaged"; }
};

// One reading per unchanged file; the entry goes once no picture uses it.
using FileKey = std::tuple<dev_t, ino_t, off_t, std::int64_t, std::int64_t>;

std::map<FileKey, std::weak_ptr<const ImageFile>>& readings() {
  static std::map<FileKey, std::weak_ptr<const ImageFile>> cache;
  return cache;
}

const char* kindOf(const std::string& bytes) {
  static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static const unsigned char jpeg[] = {0xff, 0xd8, 0xff};
  if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0) return "png";
  if (bytes.size() >= sizeof jpeg && std::memcmp(bytes.data(), jpeg, sizeof jpeg) == 0) return "jpeg";
  return nullptr;
}

struct SizeCheck {
  bool tooLarge = false;
};

// Called once the decoder knows the picture's size, before it makes room for the pixels: a size
// of nothing makes the decoder stop there.
void checkSize(GdkPixbufLoader* loader, int width, int height, gpointer data) {
  auto* check = static_cast<SizeCheck*>(data);
  if (width > 0 && height > 0 && static_cast<std::int64_t>(width) * height <= kImagePixelLimit) return;
  check->tooLarge = true;
  gdk_pixbuf_loader_set_size(loader, 0, 0);
}

std::string tooLargeReason() {
  return "the picture has more than " + std::to_string(kImagePixelLimit >> 20) + " million pixels";
}

// The pixbuf's straight RGB(A) bytes as cairo's premultiplied words.
void convert(const GdkPixbuf* pixbuf, ImageFile& image) {
  image.width = gdk_pixbuf_get_width(pixbuf);
  image.height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* rows = gdk_pixbuf_read_pixels(pixbuf);
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  std::uint32_t* out = image.pixels.data();
  for (int y = 0; y < image.height; ++y) {
    const guchar* p = rows + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < image.width; ++x, p += channels) {
      std::uint32_t a = alpha ? p[3] : 255;
      auto premultiplied = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      *out++ = a << 24 | premultiplied(p[0]) << 16 | premultiplied(p[1]) << 8 | premultiplied(p[2]);
    }
  }
}

std::string decode(const char* kind, ImageFile& image) {
  ErrorRef error;
  GObjectRef<GdkPixbufLoader> loader{gdk_pixbuf_loader_new_with_type(kind, &error.error)};
  if (loader.object == nullptr) return "no decoder for " + std::string(kind) + " pictures: " + error.message();
  SizeCheck check;
  g_signal_connect(loader.object, "size-prepared", G_CALLBACK(checkSize), &check);
  // Fed in pieces, so that a picture found too large stops being read at once.
  constexpr std::size_t kPiece = 1 << 16;
  bool written = true;
  for (std::size_t at = 0; written && !check.tooLarge && at < image.bytes.size(); at += kPiece) {
    std::size_t size = std::min(kPiece, image.bytes.size() - at);
    written = gdk_pixbuf_loader_write(loader.object, reinterpret_cast<const guchar*>(image.bytes.data() + at), size,
                                      &error.error);
  }
  // The decoder is always closed, also after a failure, so it lets go of what it holds.
  ErrorRef closing;
  bool closed = gdk_pixbuf_loader_close(loader.object, written ? &closing.error : nullptr);
  if (check.tooLarge) return tooLargeReason();
  if (!written) return error.message();
  if (!closed) return closing.message();
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.object);
  if (pixbuf == nullptr || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || gdk_pixbuf_get_n_channels(pixbuf) < 3)
    return "the picture is damaged";
  if (static_cast<std::int64_t>(gdk_pixbuf_get_width(pixbuf)) * gdk_pixbuf_get_height(pixbuf) > kImagePixelLimit)
    return tooLargeReason();
  convert(pixbuf, image);
  return {};
}

// Empty when the whole file was read; otherwise why not.
std::string readAll(int fd, std::string& bytes, std::size_t size) {
  bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = read(fd, bytes.data() + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::strerror(errno);
    if (got == 0) return "the file ended early";
    done += static_cast<std::size_t>(got);
  }
  return {};
}

}  // namespace

ImageRead readImageFile(const std::string& path) {
  ImageRead result;
  // Never blocks on a pipe or a device, and never becomes a terminal's controlling one.
  FileDescriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    result.found = errno != ENOENT && errno != ENOTDIR;
    result.reason = std::strerror(errno);
    return result;
  }
  result.found = true;
  struct stat status {};
  if (fstat(file.fd, &status) != 0) {
    result.reason = std::strerror(errno);
    return result;
  }
  if (!S_ISREG(status.st_mode)) {
    result.reason = "not a plain file";
    return result;
  }
  if (status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > kImageFileLimitBytes) {
    result.reason = "larger than " + std::to_string(kImageFileLimitBytes >> 20) + " MiB";
    return result;
  }
  FileKey key{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
  auto& cache = readings();
  if (auto it = cache.find(key); it != cache.end()) {
    if (auto kept = it->second.lock()) {
      result.file = std::move(kept);
      return result;
    }
  }
  auto image = std::make_shared<ImageFile>();
  if (std::string reason = readAll(file.fd, image->bytes, static_cast<std::size_t>(status.st_size)); !reason.empty()) {
    result.reason = reason;
    return result;
  }
  const char* kind = kindOf(image->bytes);
  if (kind == nullptr) {
    result.reason = "not a PNG or JPEG picture";
    return result;
  }
  image->mimeType = std::string("image/") + kind;
  if (std::string reason = decode(kind, *image); !reason.empty()) {
    result.reason = reason;
    return result;
  }
  std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
  cache[key] = image;
  result.file = std::move(image);
  return result;
}

}  // namespace hostcad::gfx
