#include "gfx/world_draw_recorder.h"

#include <cmath>
#include <numbers>

#include "cad/gi/text_style.h"
#include "gfx/dashes.h"
#include "gfx/text_codes.h"
#include "gi/curves.h"

namespace hostcad::gfx {
namespace {

constexpr double kFullTurn = 2.0 * std::numbers::pi;

// A shape made of points stands in for a curve that a transform shears out of being one.
gi::Shape pointsShape(std::vector<AcGePoint3d> points, AcGiArcType arcType, const AcGePoint3d& center, bool closed) {
  if (closed) return gi::Polygon{std::move(points)};
  if (arcType == kAcGiArcSector) points.push_back(center);
  if (arcType == kAcGiArcSimple) return gi::Polyline{std::move(points)};
  return gi::Polygon{std::move(points)};
}

}  // namespace

void RecordingGeometry::add(gi::Shape shape) const {
  if (!dashes_.empty() && addDashed(shape)) return;
  list_.add(traits_.current(), std::move(shape));
}

bool RecordingGeometry::addDashed(const gi::Shape& shape) const {
  std::vector<AcGePoint3d> path;
  bool closed = false;
  if (const auto* line = std::get_if<gi::Polyline>(&shape)) {
    path = line->points;
  } else if (const auto* outline = std::get_if<gi::Polygon>(&shape)) {
    if (traits_.current().fillType == kAcGiFillAlways) return false;
    path = outline->points;
    closed = true;
  } else if (const auto* circle = std::get_if<gi::Circle>(&shape)) {
    path = gi::arcPoints(circle->center, circle->radius, circle->normal, circle->normal.perpVector(), kFullTurn);
  } else if (const auto* arc = std::get_if<gi::Arc>(&shape)) {
    auto fit = gi::fitArc(arc->start, arc->middle, arc->end);
    if (arc->arcType != kAcGiArcSimple || !fit) return false;
    path = gi::arcPoints(fit->center, fit->radius, fit->normal, fit->startVector, fit->sweep);
  } else {
    return false;
  }
  std::optional<DashedPath> dashed = dashPath(path, closed, dashes_);
  if (!dashed) return false;
  for (auto& dash : dashed->dashes) list_.add(traits_.current(), gi::Polyline{std::move(dash)});
  if (!dashed->dots.empty()) list_.add(traits_.current(), gi::Points{std::move(dashed->dots)});
  return true;
}

void RecordingTraits::reset(const gi::Traits& start, AcDbObjectId layer, AcDbObjectId linetype, double linetypeScale) {
  traits_ = start;
  layer_ = layer;
  linetype_ = linetype;
  marker_ = -1;
  linetypeScale_ = linetypeScale;
  thickness_ = 0.0;
}

// A null pointer gives no points, whatever the count says. Only the top of the stack is applied,
// as it already combines every transform pushed.
std::vector<AcGePoint3d> RecordingGeometry::toWorld(Adesk::UInt32 count, const AcGePoint3d* points) const {
  std::vector<AcGePoint3d> out;
  if (points == nullptr) return out;
  out.assign(points, points + count);
  if (transformed())
    for (auto& p : out) p.transformBy(transforms_.back());
  return out;
}

Adesk::Boolean RecordingGeometry::circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const {
  if (!transformed()) {
    add(gi::Circle{center, radius, normal.normal()});
    return Adesk::kFalse;
  }
  const AcGeMatrix3d& m = transforms_.back();
  if (m.isUniScaledOrtho()) {
    AcGePoint3d c = center;
    AcGeVector3d n = normal;
    add(gi::Circle{c.transformBy(m), radius * m.scale(), n.transformBy(m).normal()});
    return Adesk::kFalse;
  }
  auto points = gi::arcPoints(center, radius, normal, normal.perpVector(), kFullTurn);
  points.pop_back();
  for (auto& p : points) p.transformBy(m);
  add(pointsShape(std::move(points), kAcGiArcSimple, center, true));
  return Adesk::kFalse;
}

Adesk::Boolean RecordingGeometry::circle(const AcGePoint3d& first, const AcGePoint3d& second,
                                         const AcGePoint3d& third) const {
  auto fit = gi::fitArc(first, second, third);
  if (!fit) {
    const AcGePoint3d points[] = {first, second, third};
    return polyline(3, points, nullptr, -1);
  }
  return circle(fit->center, fit->radius, fit->normal);
}

Adesk::Boolean RecordingGeometry::circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                              const AcGeVector3d& startVector, double sweepAngle,
                                              AcGiArcType arcType) const {
  if (std::fabs(sweepAngle) >= kFullTurn) return circle(center, radius, normal);
  if (transformed() && !transforms_.back().isUniScaledOrtho()) {
    auto points = gi::arcPoints(center, radius, normal, startVector, sweepAngle);
    AcGePoint3d c = center;
    c.transformBy(transforms_.back());
    for (auto& p : points) p.transformBy(transforms_.back());
    add(pointsShape(std::move(points), arcType, c, false));
    return Adesk::kFalse;
  }
  AcGeVector3d u = startVector.normal() * radius;
  AcGeVector3d axis = normal.normal();
  AcGeVector3d half = u, whole = u;
  half.rotateBy(sweepAngle / 2.0, axis);
  whole.rotateBy(sweepAngle, axis);
  const AcGePoint3d points[] = {center + u, center + half, center + whole};
  auto world = toWorld(3, points);
  add(gi::Arc{world[0], world[1], world[2], arcType});
  return Adesk::kFalse;
}

Adesk::Boolean RecordingGeometry::circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                              const AcGePoint3d& end, AcGiArcType arcType) const {
  if (transformed() && !transforms_.back().isUniScaledOrtho()) {
    if (auto fit = gi::fitArc(start, point, end))
      return circularArc(fit->center, fit->radius, fit->normal, fit->startVector, fit->sweep, arcType);
  }
  const AcGePoint3d points[] = {start, point, end};
  auto world = toWorld(3, points);
  add(gi::Arc{world[0], world[1], world[2], arcType});
  return Adesk::kFalse;
}

Adesk::Boolean RecordingGeometry::polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList, const AcGeVector3d*,
                                           Adesk::GsMarker) const {
  if (nbPoints == 0 || pVertexList == nullptr) return Adesk::kFalse;
  add(gi::Polyline{toWorld(nbPoints, pVertexList)});
  return Adesk::kFalse;
}

Adesk::Boolean RecordingGeometry::polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const {
  if (nbPoints == 0 || pVertexList == nullptr) return Adesk::kFalse;
  add(gi::Polygon{toWorld(nbPoints, pVertexList)});
  return Adesk::kFalse;
}

Adesk::Boolean RecordingGeometry::polypoint(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                            const AcGeVector3d*) const {
  if (nbPoints == 0 || pVertexList == nullptr) return Adesk::kFalse;
  add(gi::Points{toWorld(nbPoints, pVertexList)});
  return Adesk::kFalse;
}

void RecordingGeometry::addText(gi::Text text) const {
  if (transformed()) {
    const AcGeMatrix3d& m = transforms_.back();
    AcGeVector3d along = text.direction.normal();
    AcGeVector3d up = text.normal.normal().crossProduct(along);
    along.transformBy(m);
    up.transformBy(m);
    text.position.transformBy(m);
    double alongScale = along.length();
    double upScale = up.length();
    if (alongScale > 0.0 && upScale > 0.0) {
      text.direction = along / alongScale;
      // The plane's normal follows the transformed axes, so a mirror shows the text mirrored.
      text.normal = along.crossProduct(up).normal();
      text.height *= upScale;
      text.widthFactor *= alongScale / upScale;
    }
  }
  add(std::move(text));
}

Adesk::Boolean RecordingGeometry::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                       const AcGeVector3d& direction, double height, double width, double oblique,
                                       const ACHAR* pMsg) const {
  gi::Text text;
  text.position = position;
  text.normal = normal.normal();
  text.direction = direction.normal();
  text.text = expandControlCodes(textPrefix(pMsg, -1));
  text.height = height;
  text.widthFactor = width;
  text.oblique = oblique;
  text.fontFile = u"txt.shx";
  addText(std::move(text));
  return Adesk::kFalse;
}

Adesk::Boolean RecordingGeometry::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                       const AcGeVector3d& direction, const ACHAR* pMsg, Adesk::Int32 length,
                                       Adesk::Boolean raw, const AcGiTextStyle& style) const {
  std::u16string_view chosen = textPrefix(pMsg, length);
  gi::Text text;
  text.position = position;
  text.normal = normal.normal();
  text.direction = direction.normal();
  text.text = raw ? std::u16string(chosen) : expandControlCodes(chosen);
  text.height = style.textSize();
  text.widthFactor = style.xScale();
  text.oblique = style.obliqueAngle();
  text.fontFile = style.fileName();
  text.bigFontFile = style.bigFontFileName();
  const ACHAR* typeface = nullptr;
  Adesk::Boolean bold = false, italic = false;
  int charset = 0, pitch = 0;
  style.font(typeface, bold, italic, charset, pitch);
  text.typeface = typeface != nullptr ? typeface : u"";
  text.backward = style.isBackward();
  text.upsideDown = style.isUpsideDown();
  addText(std::move(text));
  return Adesk::kFalse;
}

Adesk::Boolean RecordingGeometry::pushModelTransform(const AcGeMatrix3d& xMat) {
  // The new matrix goes on the right, so it acts first: after a move by 10 and then a scale by 2
  // are pushed, x = 1 becomes 2, then 12.
  transforms_.push_back(transformed() ? transforms_.back() * xMat : xMat);
  return Adesk::kTrue;
}

Adesk::Boolean RecordingGeometry::popModelTransform() {
  // A pop without a push is refused; otherwise dropping the top brings back the earlier product
  // with nothing to invert.
  if (!transformed()) return Adesk::kFalse;
  transforms_.pop_back();
  return Adesk::kTrue;
}

AcGeMatrix3d RecordingGeometry::getModelToWorldTransform() const {
  return transformed() ? transforms_.back() : AcGeMatrix3d::kIdentity;
}

}  // namespace hostcad::gfx
