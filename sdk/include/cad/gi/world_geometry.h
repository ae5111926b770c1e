// The shapes an entity draws, in world coordinates (or in the model coordinates of the
// innermost pushed transform). Each shape returns true when the host asks the entity to stop
// drawing; the transform calls return true when they succeed.
#pragma once

#include "cad/adesk.h"
#include "cad/ge/matrix3d.h"
#include "cad/ge/point3d.h"
#include "cad/ge/vector3d.h"
#include "cad/gi/gi_types.h"

class AcGiTextStyle;

class AcGiGeometry {
 public:
  virtual ~AcGiGeometry() = default;

  virtual Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const = 0;
  // The circle through three points.
  virtual Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second,
                                const AcGePoint3d& third) const = 0;
  // The arc about center from center + radius·startVector (normalised), sweeping
  // counter-clockwise about normal by sweepAngle radians.
  virtual Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                     const AcGeVector3d& startVector, double sweepAngle,
                                     AcGiArcType arcType = kAcGiArcSimple) const = 0;
  // The arc from start through point to end.
  virtual Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                                     AcGiArcType arcType = kAcGiArcSimple) const = 0;
  // Connected segments through the points; open.
  virtual Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                  const AcGeVector3d* pNormal = nullptr,
                                  Adesk::GsMarker lBaseSubEntMarker = -1) const = 0;
  // A closed shape, filled when the fill type is kAcGiFillAlways.
  virtual Adesk::Boolean polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const = 0;
  // Dots at the points.
  virtual Adesk::Boolean polypoint(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                   const AcGeVector3d* pNormal = nullptr) const = 0;
  // Text from position (the left end of the baseline) along direction in the plane of normal.
  // height is the size of capitals; width the width factor; oblique the slant in radians.
  virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                              double height, double width, double oblique, const ACHAR* pMsg) const = 0;
  // Text in a style; length counts characters, -1 for the whole terminated text. Unless raw,
  // the style's control codes (%%d and the others) are interpreted.
  virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                              const ACHAR* pMsg, Adesk::Int32 length, Adesk::Boolean raw,
                              const AcGiTextStyle& pTextStyle) const = 0;

  // Everything drawn until the matching pop goes through xMat (after the transforms pushed
  // before it).
  virtual Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xMat) = 0;
  virtual Adesk::Boolean popModelTransform() = 0;
  virtual AcGeMatrix3d getModelToWorldTransform() const = 0;

 protected:
  AcGiGeometry() = default;
  AcGiGeometry(const AcGiGeometry&) = default;
  AcGiGeometry& operator=(const AcGiGeometry&) = default;
};

class AcGiWorldGeometry : public AcGiGeometry {
 public:
  // Tells the host the entity's extents (two corners) instead of letting it measure them.
  virtual void setExtents(AcGePoint3d* newExtents) const = 0;
};
