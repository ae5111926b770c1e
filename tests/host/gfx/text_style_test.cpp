/*
 * Checks how a text style's font file names are matched to installed fonts and how text is
 * measured with them. The widths depend on the fonts that are installed, so the tests use ranges
 * and ratios between measurements rather than fixed widths.
 */
#include "cad/gi/text_style.h"

#include <gtest/gtest.h>

#include "gfx/font_names.h"

namespace {

// Sets only the fonts and the size; the width factor stays at its default, which lets a test
// change it alone.
AcGiTextStyle drawingStyle(double size) {
  AcGiTextStyle style;
  style.setFileName(u"complex.shx");
  style.setBigFontFileName(u"gbcbig.shx");
  style.setTextSize(size);
  return style;
}

TEST(TextStyle, TheDrawingsFontNamesMapToInstalledFontsWithChineseFromTheBigFont) {
  hostcad::gfx::FontChoice fonts = hostcad::gfx::chooseFonts(u"complex.shx", u"gbcbig.shx", u"");
  EXPECT_TRUE(fonts.mainKnown);
  EXPECT_TRUE(fonts.bigKnown);
  EXPECT_NE(fonts.bigFamily.find("CJK"), std::string::npos) << fonts.bigFamily;
  // Two known fonts give 3; an unknown main font without a big font gives 0.
  EXPECT_EQ(drawingStyle(1).loadStyleRec(), 3);
  AcGiTextStyle unknown;
  unknown.setFileName(u"nosuchfont.shx");
  EXPECT_EQ(unknown.loadStyleRec(), 0);
  // The folder, the letter case and a missing extension make no difference to the match.
  EXPECT_EQ(hostcad::gfx::chooseFonts(u"C:\\fonts\\COMPLEX", u"", u"").mainFamily, fonts.mainFamily);
}

TEST(TextStyle, WidthsGrowWithSizeAndWidthFactorAndLengthCountsCharacters) {
  double one = drawingStyle(1).extents(u"Valve 12s", true, -1, true).x;
  EXPECT_GT(one, 2.0);
  EXPECT_LT(one, 9.0);
  EXPECT_NEAR(drawingStyle(25).extents(u"Valve 12s", true, -1, true).x, 25 * one, 1e-6 * 25 * one);
  AcGiTextStyle narrow = drawingStyle(1);
  narrow.setXScale(0.5);
  EXPECT_NEAR(narrow.extents(u"Valve 12s", true, -1, true).x, one / 2, 1e-9);
  // The length 9 stops after "Valve 12s", so the rest adds nothing to the width.
  EXPECT_NEAR(drawingStyle(1).extents(u"Valve 12s and more", true, 9, true).x, one, 1e-9);
  EXPECT_EQ(drawingStyle(1).extents(u"", true, -1, true).x, 0.0);
  EXPECT_EQ(drawingStyle(1).extents(u"Valve 12s", true, -1, true).y, 1.0);
}

TEST(TextStyle, ChineseIsMeasuredWithItsOwnGlyphsAndCodesOnlyWhenNotRaw) {
  AcGiTextStyle style = drawingStyle(10);
  double han = style.extents(u"张三", true, -1, true).x;
  // An ideograph is square, a little taller than the capitals: about 1.2 times the height wide.
  EXPECT_GT(han, 2 * 1.0 * 10);
  EXPECT_LT(han, 2 * 1.4 * 10);
  EXPECT_NEAR(han, 2 * style.extents(u"张", true, -1, true).x, 1e-6);
  // The last argument is the raw flag: raw, all five characters are measured; otherwise %%d counts
  // as a single degree sign.
  double raw = style.extents(u"45%%d", true, -1, true).x;
  double shown = style.extents(u"45%%d", true, -1, false).x;
  EXPECT_LT(shown, raw);
  EXPECT_NEAR(shown, style.extents(u"45\u00B0", true, -1, true).x, 1e-9);
  // Without pen-ups the ink alone counts: narrower than the advance.
  EXPECT_LT(style.extents(u"Valve", false, -1, true).x, style.extents(u"Valve", true, -1, true).x);
}

}  // namespace
