// The user coordinate system of each drawing and the conversions between it and the world.
// A UCS is an origin and two perpendicular unit axes; Z follows from them.
#pragma once

#include "cad/geometry.h"

class AcApDocument;

namespace hostcad::editor {

struct Ucs {
  AcGePoint3d origin = AcGePoint3d::kOrigin;
  AcGeVector3d xAxis = AcGeVector3d::kXAxis;
  AcGeVector3d yAxis = AcGeVector3d::kYAxis;

  AcGeVector3d zAxis() const { return xAxis.crossProduct(yAxis); }
  bool isWorld() const;
  // UCS coordinates to world coordinates, and back.
  AcGeMatrix3d toWorld() const;
  AcGeMatrix3d fromWorld() const;
};

// A UCS from an origin and two directions: x along xDirection, y in the plane of the two and on
// the side of yDirection. None when the directions are zero or parallel.
bool makeUcs(const AcGePoint3d& origin, const AcGeVector3d& xDirection, const AcGeVector3d& yDirection, Ucs& ucs);

// The UCS of the current document; the world until a command changes it.
Ucs currentUcs();
// Makes ucs current; the one it replaces is kept for restorePreviousUcs.
void setCurrentUcs(const Ucs& ucs);
// Makes the UCS before the current one current again; false when none is kept.
bool restorePreviousUcs();
// Forgets the UCS of a document that is closing.
void forgetUcs(const AcApDocument* document);

AcGePoint3d ucsToWorld(const AcGePoint3d& point);
AcGePoint3d worldToUcs(const AcGePoint3d& point);
AcGeVector3d ucsToWorld(const AcGeVector3d& vector);
AcGeVector3d worldToUcs(const AcGeVector3d& vector);

}  // namespace hostcad::editor
