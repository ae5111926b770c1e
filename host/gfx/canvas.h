// What renderers draw on: shapes in picture pixels (x right, y down), already projected
// through the view and with colours and widths resolved. The SVG writer and the cairo
// renderer are canvases; so is the measuring one that finds the extents of a drawing.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cad/geometry.h"
#include "cad/gi/gi_types.h"
#include "gfx/colors.h"
#include "gfx/font_names.h"

namespace hostcad::gfx {

struct Pen {
  Rgb color;
  double width = 1.0;   // pixels
  bool filled = false;  // closed shapes are filled and outlined in the colour
};

// Maps text space (x along the baseline, y up, in ems, origin at the left end of the baseline)
// to pixels: pixel = origin + x·along + y·up.
struct TextPlacement {
  AcGePoint2d origin;
  AcGeVector2d along;
  AcGeVector2d up;
};

struct TextRun {
  std::u16string_view text;
  FontChoice fonts;
  TextPlacement placement;
  Rgb color;
};

struct ImageFile;

// A picture painted through an affine map: file pixel (x, y), counted from the top left corner
// of the picture, lands on origin + x·across + y·down; only what lies inside clip (or outside
// it, when inverted) shows.
struct ImageRun {
  const ImageFile& file;
  AcGePoint2d origin;
  AcGeVector2d across;
  AcGeVector2d down;
  std::span<const AcGePoint2d> clip;
  bool clipInverted = false;
  double opacity = 1.0;
  // Off: what lies under the picture's clear pixels shows through them; on: the sheet does.
  bool opaque = true;
  // What shows of the picture on canvases that do not paint pictures: its clip outline.
  Pen frame;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Everything between begin and end belongs to one entity, of the class named.
  virtual void beginEntity(std::string_view className, std::uint64_t handle) = 0;
  virtual void endEntity() = 0;

  virtual void path(std::span<const AcGePoint2d> points, bool closed, const Pen& pen) = 0;
  virtual void circle(const AcGePoint2d& center, double radius, const Pen& pen) = 0;
  // From startAngle through sweep (radians in picture pixels, where a positive sweep turns
  // from +x towards +y, clockwise as seen), closed as arcType says.
  virtual void arc(const AcGePoint2d& center, double radius, double startAngle, double sweep, AcGiArcType arcType,
                   const Pen& pen) = 0;
  virtual void dots(std::span<const AcGePoint2d> points, const Pen& pen) = 0;
  virtual void text(const TextRun& run) = 0;
  // Canvases that paint pictures override this; the others see the clip outline.
  virtual void image(const ImageRun& run) { path(run.clip, true, run.frame); }

 protected:
  Canvas() = default;
};

}  // namespace hostcad::gfx
