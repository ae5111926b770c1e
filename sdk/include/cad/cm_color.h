// An entity's colour: by layer, by block, an index of the 256-colour palette, or true colour.
#pragma once

#include "cad/adesk.h"

class AcCmColor {
 public:
  enum ColorMethod { kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3, kNone = 0xC8 };

  AcCmColor() = default;
  static AcCmColor fromIndex(Adesk::UInt16 index) {
    AcCmColor c;
    c.setColorIndex(index);
    return c;
  }

  ColorMethod colorMethod() const { return method_; }
  bool isByLayer() const { return method_ == kByLayer; }
  bool isByBlock() const { return method_ == kByBlock; }
  // 256 by layer, 0 by block, 1 to 255 a palette colour; a true colour reports its nearest index.
  Adesk::UInt16 colorIndex() const;
  void setColorIndex(Adesk::UInt16 index);
  // 0x00RRGGBB; only a true colour has one of its own.
  Adesk::UInt32 rgb() const { return rgb_; }
  void setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
  // Keeps the palette index that readers without true colour show.
  void setTrueColor(Adesk::UInt32 rgb, Adesk::UInt16 nearestIndex);

  friend bool operator==(const AcCmColor& a, const AcCmColor& b) {
    return a.method_ == b.method_ && a.index_ == b.index_ && a.rgb_ == b.rgb_;
  }

 private:
  ColorMethod method_ = kByLayer;
  Adesk::UInt16 index_ = 256;
  Adesk::UInt32 rgb_ = 0;
};
