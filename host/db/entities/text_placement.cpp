#include "db/entities/text_placement.h"

#include <algorithm>

#include "db/entities/plane.h"

namespace hostcad::db {

namespace {

constexpr double kTiny = 1e-12;

// Aligned and fitted text fill the line between their two points.
bool fillsLine(AcDb::TextHorzMode mode) { return mode == AcDb::kTextAlign || mode == AcDb::kTextFit; }

}  // namespace

TextPlacement placeText(const AcDbText::Data& data, const AcGiTextStyle& style) {
  auto horizontal = data.horizontalMode >= AcDb::kTextLeft && data.horizontalMode <= AcDb::kTextFit
                        ? static_cast<AcDb::TextHorzMode>(data.horizontalMode)
                        : AcDb::kTextLeft;
  // Aligned, middle and fitted text have no vertical mode of their own.
  auto vertical = data.verticalMode >= AcDb::kTextBase && data.verticalMode <= AcDb::kTextTop &&
                          horizontal != AcDb::kTextAlign && horizontal != AcDb::kTextMid && horizontal != AcDb::kTextFit
                      ? static_cast<AcDb::TextVertMode>(data.verticalMode)
                      : AcDb::kTextBase;
  const ACHAR* text = data.text.c_str();

  TextPlacement placed;
  placed.height = data.height;
  placed.widthFactor = data.widthFactor;
  placed.advance = style.extents(text, Adesk::kTrue, -1, Adesk::kFalse).x;
  placed.direction = planeDirection(data.normal, data.rotation);
  AcGePoint3d reference =
      horizontal == AcDb::kTextLeft && vertical == AcDb::kTextBase ? data.position : data.alignmentPoint;
  AcGeVector3d line = data.alignmentPoint - data.position;
  if (fillsLine(horizontal) && line.length() > kTiny && placed.advance > kTiny) {
    double stretch = line.length() / placed.advance;
    if (horizontal == AcDb::kTextAlign) placed.height *= stretch;
    else placed.widthFactor *= stretch;
    placed.advance = line.length();
    placed.direction = line / line.length();
    // The middle of the line, so that a mirrored text stays between the points.
    reference = data.position + line / 2;
  } else if (fillsLine(horizontal)) {
    reference = data.position;
    horizontal = AcDb::kTextLeft;
  }
  placed.up = data.normal.crossProduct(placed.direction).normal();

  // The text's start relative to the reference point, along the baseline and up from it.
  double along = horizontal == AcDb::kTextRight  ? -placed.advance
                 : horizontal == AcDb::kTextLeft ? 0.0
                                                 : -placed.advance / 2;
  double rise = 0.0;
  if (vertical == AcDb::kTextTop) rise = -placed.height;
  if (vertical == AcDb::kTextVertMid) rise = -placed.height / 2;
  if (horizontal == AcDb::kTextMid || vertical == AcDb::kTextBottom) {
    // The height of lower-case letters and the depth of descenders, measured in the text's fonts.
    AcGiTextStyle measuring = style;
    measuring.setTextSize(placed.height);
    double lowerCase = measuring.extents(u"x", Adesk::kFalse, -1, Adesk::kTrue).y;
    if (horizontal == AcDb::kTextMid) rise = -lowerCase / 2;
    if (vertical == AcDb::kTextBottom)
      rise = std::max(0.0, measuring.extents(u"p", Adesk::kFalse, -1, Adesk::kTrue).y - lowerCase);
  }

  double backward = (data.generation & 2) != 0 ? -1.0 : 1.0;
  double upsideDown = (data.generation & 4) != 0 ? -1.0 : 1.0;
  placed.start = reference + placed.direction * (backward * along) + placed.up * (upsideDown * rise);
  for (int i = 0; i < 4; ++i) {
    double x = along + (i & 1 ? placed.advance : 0.0);
    double y = rise + (i & 2 ? placed.height : 0.0);
    placed.corners[i] = reference + placed.direction * (backward * x) + placed.up * (upsideDown * y);
  }
  return placed;
}

}  // namespace hostcad::db
