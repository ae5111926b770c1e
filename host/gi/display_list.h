// The graphics of one entity as it drew them through worldDraw: a list of primitives in world
// coordinates, each with the traits that held when it was drawn. Renderers consume display
// lists; proxies keep one as their last graphics (see display_list_bytes.h).
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "cad/cm_color.h"
#include "cad/db_enums.h"
#include "cad/db_extents.h"
#include "cad/geometry.h"
#include "cad/gi/gi_types.h"

namespace hostcad::gi {

struct Traits {
  AcCmColor color;  // by layer unless the entity or its drawing said otherwise
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
  AcGiFillType fillType = kAcGiFillNever;

  friend bool operator==(const Traits&, const Traits&) = default;
};

// Open connected segments (Polyline), a closed shape (Polygon) or dots (Points).
struct Polyline {
  std::vector<AcGePoint3d> points;
};
struct Polygon {
  std::vector<AcGePoint3d> points;
};
struct Points {
  std::vector<AcGePoint3d> points;
};
struct Circle {
  AcGePoint3d center;
  double radius = 0.0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
};
// The arc from start through middle to end.
struct Arc {
  AcGePoint3d start;
  AcGePoint3d middle;
  AcGePoint3d end;
  AcGiArcType arcType = kAcGiArcSimple;
};
// Text as it is shown: control codes already interpreted. The baseline starts at position and
// runs along direction in the plane of normal; height is the size of capitals.
struct Text {
  AcGePoint3d position;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  AcGeVector3d direction = AcGeVector3d::kXAxis;
  std::u16string text;
  double height = 1.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
  // The font names the drawing gave; the renderers map them to installed fonts.
  std::u16string fontFile;
  std::u16string bigFontFile;
  std::u16string typeface;
  bool backward = false;
  bool upsideDown = false;
};

using Shape = std::variant<Polyline, Polygon, Points, Circle, Arc, Text>;

struct Primitive {
  Traits traits;
  Shape shape;
};

class DisplayList {
 public:
  void add(const Traits& traits, Shape shape) { primitives_.push_back({traits, std::move(shape)}); }
  void clear() { primitives_.clear(); }

  bool empty() const { return primitives_.empty(); }
  std::size_t size() const { return primitives_.size(); }
  const Primitive& operator[](std::size_t i) const { return primitives_[i]; }
  const std::vector<Primitive>& primitives() const { return primitives_; }
  auto begin() const { return primitives_.begin(); }
  auto end() const { return primitives_.end(); }

 private:
  std::vector<Primitive> primitives_;
};

// A box around everything the list draws, in world coordinates. Text counts by its
// position and an estimate of its size; exact text extents need the fonts.
AcDbExtents worldExtents(const DisplayList& list);

}  // namespace hostcad::gi
