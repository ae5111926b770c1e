#include "cad/cm_color.h"

Adesk::UInt16 AcCmColor::colorIndex() const {
  switch (method_) {
    case kByLayer:
      return 256;
    case kByBlock:
      return 0;
    default:
      return index_;
  }
}

void AcCmColor::setColorIndex(Adesk::UInt16 index) {
  index_ = index;
  rgb_ = 0;
  if (index == 256) method_ = kByLayer;
  else if (index == 0) method_ = kByBlock;
  else method_ = kByACI;
}

void AcCmColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
  method_ = kByColor;
  // Red 255, green 128 and blue 0 pack to 0xFF8000; index_ keeps its earlier value.
  rgb_ = (Adesk::UInt32{red} << 16) | (Adesk::UInt32{green} << 8) | blue;
}

void AcCmColor::setTrueColor(Adesk::UInt32 rgb, Adesk::UInt16 nearestIndex) {
  method_ = kByColor;
  rgb_ = rgb & 0xFFFFFF;
  index_ = nearestIndex;
}
