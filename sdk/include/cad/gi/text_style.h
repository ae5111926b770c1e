// A text style for drawing and measuring text: the font files a drawing names (SHX or TrueType
// file names such as "complex.shx", "gbcbig.shx", "simsun.ttf", or a typeface), the size and
// the shape factors. The host maps the file names to installed fonts and measures with their
// real metrics.
#pragma once

#include <string>

#include "cad/adesk.h"
#include "cad/ge/point2d.h"

class AcGiWorldDraw;

class AcGiTextStyle {
 public:
  AcGiTextStyle() = default;
  AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, double textSize, double xScale, double obliqueAngle,
                double trackingPercent = 1.0, Adesk::Boolean isBackward = false, Adesk::Boolean isUpsideDown = false,
                Adesk::Boolean isVertical = false, Adesk::Boolean isOverlined = false,
                Adesk::Boolean isUnderlined = false, const ACHAR* styleName = nullptr);

  // Finds the installed fonts for the file names. Returns a bit set: 1 when the main font was
  // found as named (not only a fallback), 2 likewise for the big font. Drawing and measuring
  // work without it; they load on first use.
  int loadStyleRec() const;

  // The size of the text drawn in this style: x the advance width, y the text size. len is a
  // count of characters, or -1 for the whole terminated text. Unless raw, the control codes
  // %%d, %%p, %%c, %%%, %%nnn, %%u and %%o are interpreted. penups counts the spacing before
  // the first and after the last glyph; without it the width is the ink's.
  AcGePoint2d extents(const ACHAR* text, Adesk::Boolean penups, int len, Adesk::Boolean raw,
                      AcGiWorldDraw* context = nullptr) const;

  void setTextSize(double size) { textSize_ = size; }
  void setXScale(double xScale) { xScale_ = xScale; }
  void setObliqueAngle(double angle) { obliqueAngle_ = angle; }
  void setTrackingPercent(double percent) { trackingPercent_ = percent; }
  void setBackward(Adesk::Boolean backward) { backward_ = backward; }
  void setUpsideDown(Adesk::Boolean upsideDown) { upsideDown_ = upsideDown; }
  void setVertical(Adesk::Boolean vertical) { vertical_ = vertical; }
  void setUnderlined(Adesk::Boolean underlined) { underlined_ = underlined; }
  void setOverlined(Adesk::Boolean overlined) { overlined_ = overlined; }
  void setFileName(const ACHAR* fileName) { fileName_ = fileName != nullptr ? fileName : u""; }
  void setBigFontFileName(const ACHAR* fileName) { bigFontFileName_ = fileName != nullptr ? fileName : u""; }
  void setStyleName(const ACHAR* name) { styleName_ = name != nullptr ? name : u""; }
  // A TrueType typeface by name, used in place of the file name when it is set.
  void setFont(const ACHAR* typeface, Adesk::Boolean bold, Adesk::Boolean italic, int charset, int pitchAndFamily);

  double textSize() const { return textSize_; }
  double xScale() const { return xScale_; }
  double obliqueAngle() const { return obliqueAngle_; }
  double trackingPercent() const { return trackingPercent_; }
  Adesk::Boolean isBackward() const { return backward_; }
  Adesk::Boolean isUpsideDown() const { return upsideDown_; }
  Adesk::Boolean isVertical() const { return vertical_; }
  Adesk::Boolean isUnderlined() const { return underlined_; }
  Adesk::Boolean isOverlined() const { return overlined_; }
  const ACHAR* fileName() const { return fileName_.c_str(); }
  const ACHAR* bigFontFileName() const { return bigFontFileName_.c_str(); }
  const ACHAR* styleName() const { return styleName_.c_str(); }
  void font(const ACHAR*& typeface, Adesk::Boolean& bold, Adesk::Boolean& italic, int& charset,
            int& pitchAndFamily) const;

 private:
  std::u16string fileName_;
  std::u16string bigFontFileName_;
  std::u16string styleName_;
  std::u16string typeface_;
  double textSize_ = 1.0;
  double xScale_ = 1.0;
  double obliqueAngle_ = 0.0;
  double trackingPercent_ = 1.0;
  bool backward_ = false;
  bool upsideDown_ = false;
  bool vertical_ = false;
  bool underlined_ = false;
  bool overlined_ = false;
  bool bold_ = false;
  bool italic_ = false;
  int charset_ = 0;
  int pitchAndFamily_ = 0;
};
