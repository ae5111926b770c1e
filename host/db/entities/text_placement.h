// Where a single line of text stands: from its two points, its horizontal and vertical modes
// and its measured size, the start of its baseline, its direction and the height and width
// factor it is drawn at. Aligned text fills the line between its points by growing its height,
// fitted text by its width; every other mode hangs the text from one reference point. A
// backward or upside-down text is the same text mirrored about that point.
#pragma once

#include "cad/db_text.h"
#include "cad/gi/text_style.h"

namespace hostcad::db {

struct TextPlacement {
  AcGePoint3d start;       // where the glyphs start: a backward text runs from it the other way
  AcGeVector3d direction;  // unit, along the baseline as read
  AcGeVector3d up;         // unit, from the baseline towards the tops of capitals
  double height = 0.0;
  double widthFactor = 1.0;
  double advance = 0.0;  // the length of the baseline the text takes
  // The corners of the box from the baseline to the height of capitals, as drawn.
  AcGePoint3d corners[4];
};

// The style gives the fonts, the height and the width factor the text's own data asks for.
TextPlacement placeText(const AcDbText::Data& data, const AcGiTextStyle& style);

}  // namespace hostcad::db
