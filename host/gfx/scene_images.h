// The pictures of image entities for one regeneration: each file found and read once, beside
// the drawing's own file when the path written in the drawing does not lead to it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "cad/database.h"
#include "db/entities/raster_image.h"
#include "gfx/image_file.h"
#include "gfx/scene.h"

namespace hostcad::gfx {

class ImagePictures {
 public:
  // The drawing's file is the current document's, when that document holds the database.
  explicit ImagePictures(AcDbDatabase* database);

  // Adds the picture of the image to the graphics; false when only its frame can show (it is
  // switched off, or its file cannot be read, which is said once per file).
  bool add(const AcDbRasterImage& image, const gi::Traits& traits, EntityGraphics& graphics);
  std::vector<std::string> takeNotices() { return std::move(notices_); }

 private:
  const ImageRead& read(const std::u16string& written);

  std::string drawingPath_;
  std::map<std::u16string, ImageRead> reads_;
  std::vector<std::string> notices_;
};

}  // namespace hostcad::gfx
