// How a voice mark looks: a loudspeaker in a circle with three sound-wave bands, and under it
// an optional label (author and length) and remark.
#include "cad/gi/world_draw.h"
#include "entity/pellox_voice.h"
#include "entity/polar_point.h"
#include "shell/settings_store.h"

namespace {

constexpr double kBandStep = 0.06544984694978735;   // 3.75 degrees
constexpr double kBandLimit = 0.7853981633974483;   // 45 degrees
constexpr double kUp = 1.5707963267948966;          // 90 degrees
constexpr double kNearCorner = 2.4958208303518914;  // 143 degrees
constexpr double kFarCorner = 2.775073510670984;    // 159 degrees
constexpr double kDefaultRadius = 100.0;
constexpr double kSmallestRadius = 0.01;
// 25 points make 24 steps, and 24 x 3.75 degrees is 90 degrees, so an arc runs exactly from -45 to
// 45. Change step and count together.
constexpr int kBandHalfPoints = 25;
constexpr int kBandPoints = 2 * kBandHalfPoints;
constexpr int kBodyPoints = 6;

// The icon is built in these for every mark drawn, so drawing allocates no point arrays.
AcGePoint3d bandPoints[kBandPoints];
AcGePoint3d bodyPoints[kBodyPoints];

// The outline follows the inner arc from -45 to 45 degrees and comes back along the outer arc from
// 45 to -45. If both halves ran the same way, the polygon would cross itself.
void drawBand(AcGiWorldDraw* mode, const AcGePoint3d& center, double inner, double width) {
  for (int i = 0; i < kBandHalfPoints; ++i) bandPoints[i] = polarPoint(center, i * kBandStep - kBandLimit, inner);
  for (int j = 0; j < kBandHalfPoints; ++j)
    bandPoints[kBandHalfPoints + j] = polarPoint(center, kBandLimit - j * kBandStep, inner + width);
  mode->subEntityTraits().setFillType(kAcGiFillAlways);
  mode->geometry().polygon(kBandPoints, bandPoints);
}

// One line of text centred along world X on anchor.
void drawCentredText(AcGiWorldDraw* mode, const AcGePoint3d& anchor, const AcGeVector3d& normal,
                     const AcGeVector3d& direction, const CString& text, const AcGiTextStyle& style) {
  // The length -1 measures the whole null-terminated text. Half the width goes to the left of the
  // anchor: a width of 60 at x = 100 starts at 70.
  double width = style.extents(text, Adesk::kTrue, -1, Adesk::kTrue).x;
  AcGePoint3d start(anchor.x - width / 2.0, anchor.y, anchor.z);
  mode->geometry().text(start, normal, direction, text, text.GetLength(), Adesk::kFalse, style);
}

}  // namespace

Adesk::Boolean PelloxVoice::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  if (displayMode == -1) return Adesk::kTrue;

  double r = iconRadius < kSmallestRadius ? kDefaultRadius : iconRadius;

  for (double inner : {0.4 * r, 0.6 * r, 0.8 * r}) drawBand(mode, position, inner, 0.12 * r);

  mode->subEntityTraits().setFillType(kAcGiFillNever);
  mode->geometry().circle(position, r, normal);

  AcGePoint3d top = polarPoint(position, kUp, 0.39 * r);
  AcGePoint3d bottom = polarPoint(position, -kUp, 0.39 * r);
  mode->geometry().circularArc(top, polarPoint(position, 0.0, 0.09 * r), bottom);

  bodyPoints[0] = top;
  bodyPoints[1] = polarPoint(position, kNearCorner, 0.2547 * r);
  bodyPoints[2] = polarPoint(position, kFarCorner, 0.4217 * r);
  bodyPoints[3] = polarPoint(position, -kFarCorner, 0.4217 * r);
  bodyPoints[4] = polarPoint(position, -kNearCorner, 0.2547 * r);
  bodyPoints[5] = bottom;
  mode->subEntityTraits().setFillType(kAcGiFillAlways);
  mode->geometry().polygon(kBodyPoints, bodyPoints);

  if (readRegDword(HKEY_CURRENT_USER, pelloxKeyPath, viewNameValue) <= 0) return Adesk::kTrue;

  AcGePoint3d anchor = polarPoint(position, -kUp, 1.3 * r);
  AcGiTextStyle style;
  style.setFileName(_T("complex.shx"));
  style.setBigFontFileName(_T("gbcbig.shx"));
  style.setTextSize(r / 4.0);

  CString label;
  if (!authorName.IsEmpty())
    label.Format(_T("%s:%ds"), static_cast<const WCHAR*>(authorName), static_cast<int>(durationSeconds));
  else label.Format(_T("%ds"), static_cast<int>(durationSeconds));
  style.loadStyleRec();
  drawCentredText(mode, anchor, normal, textDirection, label, style);

  if (!remark.IsEmpty()) {
    AcGePoint3d remarkAnchor(anchor.x, anchor.y - r / 3.0, anchor.z);
    drawCentredText(mode, remarkAnchor, normal, textDirection, remark, style);
  }
  return Adesk::kTrue;
}
