// Text laid out by pango in the fonts a drawing names, at a reference size from which every
// other size scales: metrics are unhinted, so widths grow in proportion to the size. The PNG
// renderer draws the same layout that measuring used.
#pragma once

#include <pango/pango.h>

#include <string>
#include <string_view>

#include "gfx/font_names.h"

namespace hostcad::gfx {

// The em size, in pango's pixels, at which text is laid out.
inline constexpr double kReferenceEm = 100.0;

class TextLayout {
 public:
  TextLayout(std::u16string_view text, const FontChoice& fonts);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  PangoLayout* get() const { return layout_; }
  // In units of the em, measured from the left end of the baseline, y up.
  double advance() const { return advance_; }
  double inkLeft() const { return inkLeft_; }
  double inkRight() const { return inkRight_; }
  double inkTop() const { return inkTop_; }
  double inkBottom() const { return inkBottom_; }
  // The distance from the top of the layout down to the baseline, in units of the em.
  double baseline() const { return baseline_; }

 private:
  PangoLayout* layout_;
  double advance_ = 0.0;
  double inkLeft_ = 0.0;
  double inkRight_ = 0.0;
  double inkTop_ = 0.0;
  double inkBottom_ = 0.0;
  double baseline_ = 0.0;
};

// The height of capitals of the main font per em: CAD text heights are capital heights.
double capHeightPerEm(const FontChoice& fonts);

// Ideographs, kana, hangul and full-width forms: the characters a big font holds. A text
// with a big font draws them at wideEmPerEm of its em, so they stand about as tall as its
// capitals, as a big font's characters do.
bool isWideCharacter(char32_t c);
double wideEmPerEm(const FontChoice& fonts);

// The em of text whose capitals are height tall.
inline double emForHeight(double height, const FontChoice& fonts) { return height / capHeightPerEm(fonts); }

}  // namespace hostcad::gfx
