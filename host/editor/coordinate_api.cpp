// The coordinate conversions modules call.
#include "cad/ed_coordinates.h"
#include "cad/ed_selection.h"
#include "editor/coordinate_systems.h"
#include "editor/entity_normal.h"
#include "editor/view_frame.h"

using namespace hostcad::editor;

namespace {

// A coordinate system as a matrix from its coordinates to world coordinates.
bool systemToWorld(const resbuf* system, AcGeMatrix3d& toWorld) {
  if (system == nullptr) return false;
  switch (system->restype) {
    // 0 is the world, 1 the current UCS and 2 the display system of the current view; any other
    // number, such as 3, fails.
    case RTSHORT:
      if (system->resval.rint == 0) toWorld.setToIdentity();
      else if (system->resval.rint == 1) toWorld = currentUcs().toWorld();
      else if (system->resval.rint == 2) toWorld = currentViewFrame().displayToWorld();
      else return false;
      return true;
    case RT3DPOINT:
    case RTPOINT: {
      // The point is read as the normal of a plane, not as a position. Only two coordinates of an
      // RTPOINT count, so (1, 0) gives the normal (1, 0, 0).
      AcGeVector3d normal(system->resval.rpoint[0], system->resval.rpoint[1],
                          system->restype == RTPOINT ? 0.0 : system->resval.rpoint[2]);
      if (normal.isZeroLength()) return false;
      toWorld = AcGeMatrix3d::planeToWorld(normal);
      return true;
    }
    case RTENAME: {
      AcDbObjectId id;
      AcGeVector3d normal;
      // An entity stands for its object coordinate system; one that cannot be opened makes the
      // whole conversion fail.
      if (acdbGetObjectId(id, system->resval.rlname) != Acad::eOk || !entityNormal(id, normal)) return false;
      toWorld = AcGeMatrix3d::planeToWorld(normal);
      return true;
    }
    default:
      return false;
  }
}

void copyOut(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// Applies the matrix to a point, or only its linear part to a displacement.
AcGePoint3d applied(const AcGeMatrix3d& m, const ads_point p, bool displacement) {
  if (displacement) {
    AcGeVector3d v = m * AcGeVector3d(p[0], p[1], p[2]);
    return AcGePoint3d(v.x, v.y, v.z);
  }
  return m * AcGePoint3d(p[0], p[1], p[2]);
}

// The result is computed in full before it is copied out, so p and q may be the same array.
bool convert(const AcGeMatrix3d& m, ads_point p, ads_point q, bool vec) {
  copyOut(applied(m, p, vec), q);
  return true;
}

AcGeVector3d normalOf(const ads_point normal) { return AcGeVector3d(normal[0], normal[1], normal[2]); }

}  // namespace

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result) {
  AcGeMatrix3d fromToWorld, toToWorld;
  // Both systems are resolved before anything is written, so result is unchanged on RTERROR.
  if (pt == nullptr || result == nullptr || !systemToWorld(from, fromToWorld) || !systemToWorld(to, toToWorld))
    return RTERROR;
  // The conversion goes through the world: fromToWorld acts first, then the inverse leads on to
  // the target. With a UCS that is only moved to (10, 0, 0), going from 1 to 0 takes the point (1,
  // 2, 0) to (11, 2, 0), while the displacement (1, 2, 0) stays as it is.
  AcGeMatrix3d m = toToWorld.inverse() * fromToWorld;
  copyOut(applied(m, pt, disp != 0), result);
  return RTNORM;
}

// A zero normal names no plane, so nothing is converted.
bool acdbEcs2Wcs(ads_point p, ads_point q, ads_point normal, bool vec) {
  if (p == nullptr || q == nullptr || normal == nullptr || normalOf(normal).isZeroLength()) return false;
  return convert(AcGeMatrix3d::planeToWorld(normalOf(normal)), p, q, vec);
}

bool acdbWcs2Ecs(ads_point p, ads_point q, ads_point normal, bool vec) {
  // The null tests must come first, because normalOf reads the array.
  if (p == nullptr || q == nullptr || normal == nullptr || normalOf(normal).isZeroLength()) return false;
  return convert(AcGeMatrix3d::worldToPlane(normalOf(normal)), p, q, vec);
}

bool acdbUcs2Wcs(ads_point p, ads_point q, bool vec) {
  if (p == nullptr || q == nullptr) return false;
  return convert(currentUcs().toWorld(), p, q, vec);
}

bool acdbWcs2Ucs(ads_point p, ads_point q, bool vec) {
  if (p == nullptr || q == nullptr) return false;
  return convert(currentUcs().fromWorld(), p, q, vec);
}

Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& matrix) {
  matrix = currentUcs().toWorld();
  return Acad::eOk;
}

Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& matrix) {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  // Only the origin and the X and Y directions are used. makeUcs rebuilds the axes, so scale in
  // the matrix is dropped and Y is made perpendicular to X.
  matrix.getCoordSystem(origin, x, y, z);
  Ucs ucs;
  // The current UCS and its history are still untouched at this point.
  if (!makeUcs(origin, x, y, ucs)) return Acad::eInvalidInput;
  setCurrentUcs(ucs);
  return Acad::eOk;
}
