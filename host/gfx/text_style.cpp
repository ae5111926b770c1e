// AcGiTextStyle: font names and shape, measured with the installed fonts that stand in for
// the names.
#include "cad/gi/text_style.h"

#include "gfx/text_codes.h"
#include "gfx/text_layout.h"
#include "gfx/text_metrics.h"

AcGiTextStyle::AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, double textSize, double xScale,
                             double obliqueAngle, double trackingPercent, Adesk::Boolean isBackward,
                             Adesk::Boolean isUpsideDown, Adesk::Boolean isVertical, Adesk::Boolean isOverlined,
                             Adesk::Boolean isUnderlined, const ACHAR* styleName)
    : textSize_(textSize),
      xScale_(xScale),
      obliqueAngle_(obliqueAngle),
      trackingPercent_(trackingPercent),
      backward_(isBackward),
      upsideDown_(isUpsideDown),
      vertical_(isVertical),
      underlined_(isUnderlined),
      overlined_(isOverlined) {
  setFileName(fontName);
  setBigFontFileName(bigFontName);
  setStyleName(styleName);
}

// Packs which names have a known font into bits: 1 for the main font and 2 for the big font, so 3
// means both and 0 neither.
int AcGiTextStyle::loadStyleRec() const {
  hostcad::gfx::FontChoice fonts = hostcad::gfx::chooseFonts(fileName_, bigFontFileName_, typeface_);
  return (fonts.mainKnown ? 1 : 0) | (fonts.bigKnown ? 2 : 0);
}

// Measures in units of the em and scales afterwards, so one kept measure serves every text size.
// With penups the result is the advance by the nominal text size; without it, the box that the ink
// covers.
AcGePoint2d AcGiTextStyle::extents(const ACHAR* text, Adesk::Boolean penups, int len, Adesk::Boolean raw,
                                   AcGiWorldDraw*) const {
  std::u16string_view chosen = hostcad::gfx::textPrefix(text, len);
  std::u16string shown = raw ? std::u16string(chosen) : hostcad::gfx::expandControlCodes(chosen);
  if (shown.empty()) return {0.0, 0.0};
  hostcad::gfx::FontChoice fonts = hostcad::gfx::chooseFonts(fileName_, bigFontFileName_, typeface_);
  hostcad::gfx::TextMetrics metrics = hostcad::gfx::measureText(shown, fonts);
  // textSize_ is the height of capitals, not the em: with capitals 0.7 em tall, a size of 7 gives
  // an em of 10, and an advance of 3 then comes to 30 before xScale_.
  double em = hostcad::gfx::emForHeight(textSize_, fonts);
  if (penups) return {metrics.advance * em * xScale_, textSize_};
  return {(metrics.inkRight - metrics.inkLeft) * em * xScale_, (metrics.inkTop - metrics.inkBottom) * em};
}

void AcGiTextStyle::setFont(const ACHAR* typeface, Adesk::Boolean bold, Adesk::Boolean italic, int charset,
                            int pitchAndFamily) {
  // A null typeface is stored as an empty name, since a string cannot be assigned from a null
  // pointer.
  typeface_ = typeface != nullptr ? typeface : u"";
  bold_ = bold;
  italic_ = italic;
  charset_ = charset;
  pitchAndFamily_ = pitchAndFamily;
}

void AcGiTextStyle::font(const ACHAR*& typeface, Adesk::Boolean& bold, Adesk::Boolean& italic, int& charset,
                         int& pitchAndFamily) const {
  // Hands out a pointer into typeface_, good only until the next setFont or the end of the style.
  typeface = typeface_.c_str();
  bold = bold_;
  italic = italic_;
  charset = charset_;
  pitchAndFamily = pitchAndFamily_;
}
