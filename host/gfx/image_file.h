// The picture of an image entity, read from its file: PNG and JPEG, decoded into the pixel form
// the renderers paint from. A file is only ever read. Anything that is not a plain file (a
// device, a pipe, a folder), too large, or not a picture of those kinds is refused with a
// reason, never waited on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hostcad::gfx {

struct ImageFile {
  int width = 0;
  int height = 0;
  // Premultiplied alpha, red, green and blue in one native 32-bit word a pixel (cairo's
  // ARGB32), row after row of width words.
  std::vector<std::uint32_t> pixels;
  std::string mimeType;  // image/png or image/jpeg
  std::string bytes;     // the file as it was read, for pictures that embed it
};

// Files larger than this, or pictures of more pixels, are refused.
constexpr std::size_t kImageFileLimitBytes = std::size_t{64} << 20;
constexpr std::int64_t kImagePixelLimit = std::int64_t{40} << 20;

struct ImageRead {
  std::shared_ptr<const ImageFile> file;  // null when it could not be read
  bool found = false;                     // false: there is no file at the path
  std::string reason;                     // why it could not be read
};

// Reads and decodes the file at path. The same unchanged file read again while an earlier
// reading is still in use is not decoded again.
ImageRead readImageFile(const std::string& path);

}  // namespace hostcad::gfx
