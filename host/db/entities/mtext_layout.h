// Lays multi-line text out on its sheet: words wrapped to the width, lines spaced by their
// tallest text, the block placed by its attachment point. Positions are in the text's own
// frame: x along its direction, y up, the insertion point at the origin.
#pragma once

#include <vector>

#include "cad/gi/text_style.h"
#include "db/entities/mtext_format.h"

namespace hostcad::db {

struct PlacedRun {
  MTextRun run;
  AcGePoint2d origin;  // the left end of its baseline
  double width = 0.0;
};

struct MTextBlock {
  std::vector<PlacedRun> runs;
  AcGePoint2d min, max;  // the box of the laid-out lines
};

// attachment: 1 top left to 9 bottom right, by rows. width 0: no wrapping. The style gives
// the fonts; each run's own look its size.
MTextBlock layOutMText(const std::vector<MTextParagraph>& paragraphs, double width, int attachment,
                       double spacingFactor, const AcGiTextStyle& style);

// The style with the run's size, width factor, slant and typeface.
AcGiTextStyle runStyle(const AcGiTextStyle& style, const MTextLook& look);

}  // namespace hostcad::db
