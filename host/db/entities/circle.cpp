#include "cad/db_circle.h"

#include <cmath>

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/field_table.h"

namespace {

using Data = AcDbCircle::Data;
using hostcad::db::Field;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbCircle";

// Files keep the centre in the plane's coordinates; the table files the data in that form.
const Field<Data> kFields[] = {
    {39, &Data::thickness, Write::UnlessDefault},
    {10, &Data::center},
    {40, &Data::radius},
    {210, &Data::normal, Write::UnlessDefault},
};

constexpr double kPi = 3.141592653589793;

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbCircle, AcDbEntity, ACRX_T("CIRCLE"))

AcDbCircle::AcDbCircle() = default;
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
  data_.center = center;
  // A constructor has no status to return, so a normal too short to give a direction becomes the z
  // axis here, where setNormal refuses it.
  data_.normal = normal.length() > 1e-12 ? normal.normal() : AcGeVector3d(0, 0, 1);
  data_.radius = radius;
}
AcDbCircle::~AcDbCircle() = default;

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center) {
  assertWriteEnabled();
  data_.center = center;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setRadius(double radius) {
  // The negated test also turns away NaN, which would pass a plain check for zero or less.
  if (!(radius > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.radius = radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setThickness(double thickness) {
  assertWriteEnabled();
  data_.thickness = thickness;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal) {
  if (normal.length() <= 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.normal = normal.normal();
  return Acad::eOk;
}

Adesk::Boolean AcDbCircle::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  mode->geometry().circle(data_.center, data_.radius, data_.normal);
  return Adesk::kTrue;
}

void AcDbCircle::list() const {
  AcDbEntity::list();
  // Circumference and area are worked out from the radius for the listing; radius 3 prints 18.8496
  // and 28.2743.
  acutPrintf(u"\n  center point, X=%g  Y=%g  Z=%g\n  radius %g\n  circumference %g\n  area %g", data_.center.x,
             data_.center.y, data_.center.z, data_.radius, 2 * kPi * data_.radius, kPi * data_.radius * data_.radius);
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  // Along each world axis the circle reaches r·sin of the angle between the axis and the normal.
  const AcGeVector3d& n = data_.normal;
  // For a unit normal, the sine of that angle is the root of 1 - n², which gives an exact box
  // without sampling. A normal along z with radius 5 reaches 5 in x and y and 0 in z. Rounding can
  // push n² slightly above 1, and max keeps the root from becoming NaN.
  AcGeVector3d reach(data_.radius * std::sqrt(std::max(0.0, 1 - n.x * n.x)),
                     data_.radius * std::sqrt(std::max(0.0, 1 - n.y * n.y)),
                     data_.radius * std::sqrt(std::max(0.0, 1 - n.z * n.z)));
  extents.set(data_.center - reach, data_.center + reach);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                             const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray&) const {
  assertReadEnabled();
  switch (mode) {
    case AcDb::kOsModeCen:
      snapPoints.append(data_.center);
      break;
    case AcDb::kOsModeQuad:
      for (int i = 0; i < 4; ++i)
        snapPoints.append(data_.center + hostcad::db::planeDirection(data_.normal, i * kPi / 2) * data_.radius);
      break;
    case AcDb::kOsModeNear: {
      AcGeVector3d toPick = pickPoint - data_.center;
      toPick -= data_.normal * toPick.dotProduct(data_.normal);
      if (toPick.length() > 1e-12) snapPoints.append(data_.center + toPick.normal() * data_.radius);
      break;
    }
    default:
      break;
  }
  return Acad::eOk;
}

// Grip 0 is the centre and 1 to 4 are the quadrants; moveGripPointsAt depends on this numbering.
Acad::ErrorStatus AcDbCircle::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(data_.center);
  for (int i = 0; i < 4; ++i)
    gripPoints.append(data_.center + hostcad::db::planeDirection(data_.normal, i * kPi / 2) * data_.radius);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  // Indices outside 0 to 4 are passed over without an error.
  for (int index : indices) {
    if (index == 0) {
      data_.center += offset;
    } else if (index >= 1 && index <= 4) {
      // Finds the grip where getGripPoints put it: index 1 is at angle 0 and index 3 at half a
      // turn.
      AcGePoint3d quadrant =
          data_.center + hostcad::db::planeDirection(data_.normal, (index - 1) * kPi / 2) * data_.radius;
      // The radius becomes the dragged grip's distance from the centre, whichever way it went:
      // with radius 5, a drag of 12 at right angles to the spoke gives 13.
      double radius = (quadrant + offset).distanceTo(data_.center);
      // A grip dropped on the centre would leave no circle, so the old radius stays.
      if (radius > 0.0) data_.radius = radius;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& xform) {
  // Uneven scaling would make an ellipse, which centre, radius and normal cannot describe.
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.center.transformBy(xform);
  data_.radius *= xform.scale();
  // A circle has no start or end, so even a mirror needs nothing beyond the new normal.
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  // None of the circle's own fields is an id, so id translation ends with the base class's part.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

// Takes the fields and then the kept data, in the order dwgOutFields wrote them.
Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbCircle::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  Data inPlane = data_;
  // Only the copy is moved into plane coordinates; the circle being written stays as it was.
  inPlane.center = hostcad::db::worldToPlane(data_.normal, data_.center);
  hostcad::db::writeDxfFields<Data>(filer, inPlane, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbCircle::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  // The status is kept rather than returned at once, so that normal and centre are put in order
  // even when the section ends in an error.
  Acad::ErrorStatus status =
      hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kFields, isA() == desc());
  if (data_.normal.length() <= 1e-12) data_.normal = AcGeVector3d(0, 0, 1);
  // Needs the final normal. The centre's group usually comes before the normal's, so it cannot be
  // converted while the groups are still being read.
  data_.center = hostcad::db::planeToWorld(data_.normal, data_.center);
  return status;
}
