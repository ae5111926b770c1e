#include "gfx/scene_images.h"

#include <algorithm>

#include "cad/doc_manager.h"
#include "gfx/image_lookup.h"
#include "text/utf.h"

namespace hostcad::gfx {

ImagePictures::ImagePictures(AcDbDatabase* database) {
  AcApDocManager* documents = acDocManagerPtr();
  AcApDocument* document = documents != nullptr ? documents->curDocument() : nullptr;
  if (document != nullptr && database != nullptr && document->database() == database)
    drawingPath_ = platform::toUtf8(document->fileName());
}

const ImageRead& ImagePictures::read(const std::u16string& written) {
  if (auto it = reads_.find(written); it != reads_.end()) return it->second;
  std::string name = platform::toUtf8(written);
  ImageRead chosen;
  std::string looked;
  for (const std::string& path : imageFileCandidates(name, drawingPath_)) {
    ImageRead read = readImageFile(path);
    if (read.file) {
      chosen = std::move(read);
      break;
    }
    // The first file there that cannot be read says why; otherwise where it was looked for.
    if (read.found && chosen.reason.empty()) chosen.reason = path + ": " + read.reason;
    looked += (looked.empty() ? "" : ", ") + path;
  }
  // Drawings made on Windows may name the file in other letter cases than the file's own.
  if (!chosen.file && chosen.reason.empty()) {
    if (std::string other = imageFileInAnyCase(name, drawingPath_); !other.empty()) {
      ImageRead read = readImageFile(other);
      if (read.file) chosen = std::move(read);
      else if (read.found) chosen.reason = other + ": " + read.reason;
    }
  }
  if (!chosen.file) {
    if (chosen.reason.empty()) chosen.reason = looked.empty() ? "no usable file name" : "not found at " + looked;
    notices_.push_back("image file " + name + " cannot be shown (" + chosen.reason + "); its frame is drawn");
  }
  return reads_.emplace(written, std::move(chosen)).first->second;
}

bool ImagePictures::add(const AcDbRasterImage& image, const gi::Traits& traits, EntityGraphics& graphics) {
  AcDbRasterImage::Look look = image.look();
  if (!look.shown) return false;
  const AcDbRasterImage::Data& placement = image.placement();
  if (!(placement.size.x > 0.0) || !(placement.size.y > 0.0)) return false;
  if (look.fileName.empty()) {
    const std::string notice = "an image whose definition names no file shows its frame";
    if (std::find(notices_.begin(), notices_.end(), notice) == notices_.end()) notices_.push_back(notice);
    return false;
  }
  const ImageRead& read = this->read(look.fileName);
  if (!read.file) return false;
  // The picture fills the image's frame whatever its own count of pixels.
  ImageGraphics picture;
  picture.file = read.file;
  picture.across = placement.uPixel * (placement.size.x / read.file->width);
  picture.down = -placement.vPixel * (placement.size.y / read.file->height);
  picture.corner = placement.origin + placement.vPixel * placement.size.y;
  picture.clip = image.boundary();
  picture.clipInverted = look.clipInverted;
  picture.opacity = 1.0 - look.fade / 100.0;
  picture.opaque = !look.transparent;
  picture.traits = traits;
  graphics.images.push_back(std::move(picture));
  return true;
}

}  // namespace hostcad::gfx
