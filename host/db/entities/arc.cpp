#include "cad/db_arc.h"

#include <cmath>

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/field_table.h"

namespace {

using Data = AcDbArc::Data;
using hostcad::db::Field;
using hostcad::db::Unit;
using hostcad::db::Write;

const std::u16string kCircleSubclass = u"AcDbCircle";
const std::u16string kArcSubclass = u"AcDbArc";

constexpr double kPi = 3.141592653589793;

// Files keep the centre in the plane's coordinates and the angles in degrees.
const Field<Data> kCircleFields[] = {
    {39, &Data::thickness, Write::UnlessDefault},
    {10, &Data::center},
    {40, &Data::radius},
    {210, &Data::normal, Write::UnlessDefault},
};
// The angles are written even when they are 0, unlike thickness and normal, which are left out at
// their defaults.
const Field<Data> kArcFields[] = {
    {50, &Data::startAngle, Write::Always, Unit::Degrees},
    {51, &Data::endAngle, Write::Always, Unit::Degrees},
};

// The result is above 0 and at most a full turn. fmod keeps the sign of the difference, so an arc
// from 350 to 10 degrees gives -340, and adding a turn makes it 20. Equal angles give 0, which
// becomes a full circle.
double sweepOf(const Data& data) {
  double sweep = std::fmod(data.endAngle - data.startAngle, 2 * kPi);
  return sweep <= 0 ? sweep + 2 * kPi : sweep;
}

// The angle is in radians and may lie beyond one turn, as when a caller passes the start angle
// plus the sweep.
AcGePoint3d pointAt(const Data& data, double angle) {
  return data.center + hostcad::db::planeDirection(data.normal, angle) * data.radius;
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbArc, AcDbEntity, ACRX_T("ARC"))

AcDbArc::AcDbArc() = default;
// Angles are in radians. Normal and thickness keep the defaults of Data.
AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle) {
  data_.center = center;
  data_.radius = radius;
  data_.startAngle = startAngle;
  data_.endAngle = endAngle;
}
AcDbArc::~AcDbArc() = default;

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& center) {
  assertWriteEnabled();
  data_.center = center;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setRadius(double radius) {
  // Written as a negated comparison so that NaN is turned down along with zero and negative
  // values.
  if (!(radius > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.radius = radius;
  return Acad::eOk;
}

// Stored as given, without reducing it to one turn; sweepOf deals with the wrap when the angles
// are used.
Acad::ErrorStatus AcDbArc::setStartAngle(double angle) {
  assertWriteEnabled();
  data_.startAngle = angle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double angle) {
  assertWriteEnabled();
  data_.endAngle = angle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setThickness(double thickness) {
  assertWriteEnabled();
  data_.thickness = thickness;
  return Acad::eOk;
}

// A vector of almost no length has no direction, so it is refused; others are stored at unit
// length. The angles stay as they are and are measured in the new plane from then on.
Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& normal) {
  if (normal.length() <= 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.normal = normal.normal();
  return Acad::eOk;
}

Adesk::Boolean AcDbArc::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  // Passes the start direction and the sweep rather than an end angle, so an arc with equal angles
  // is drawn as a full turn.
  mode->geometry().circularArc(data_.center, data_.radius, data_.normal,
                               hostcad::db::planeDirection(data_.normal, data_.startAngle), sweepOf(data_));
  return Adesk::kTrue;
}

void AcDbArc::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  center point, X=%g  Y=%g  Z=%g\n  radius %g\n  start angle %g\n  end angle %g", data_.center.x,
             data_.center.y, data_.center.z, data_.radius, data_.startAngle * 180 / kPi, data_.endAngle * 180 / kPi);
}

Acad::ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  double sweep = sweepOf(data_);
  extents.addPoint(pointAt(data_, data_.startAngle));
  extents.addPoint(pointAt(data_, data_.startAngle + sweep));
  // The arc reaches further than its ends where it passes a quadrant of its plane; in a
  // tilted plane the world extremes lie elsewhere, so sample finely there.
  bool flat = std::fabs(std::fabs(data_.normal.z) - 1.0) < 1e-12;
  // Four steps land on the quadrants, at 0, 90, 180 and 270 degrees. With 64 steps the samples are
  // 5.625 degrees apart, so no point of the circle is more than about 2.8 degrees from one.
  int steps = flat ? 4 : 64;
  for (int i = 0; i < steps; ++i) {
    double angle = i * 2 * kPi / steps;
    // Measures how far past the start the angle lies, counter-clockwise. Adding two turns keeps
    // fmod's argument from going negative for start angles up to that size. For an arc from 270 to
    // 90 degrees, angle 0 gives 450, reduced to 90, which is within the sweep of 180; angle 180
    // gives 270 and is skipped.
    double along = std::fmod(angle - data_.startAngle + 4 * kPi, 2 * kPi);
    if (along <= sweep) extents.addPoint(pointAt(data_, angle));
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,
                                          const AcGeMatrix3d&, AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
  assertReadEnabled();
  switch (mode) {
    case AcDb::kOsModeEnd:
      snapPoints.append(pointAt(data_, data_.startAngle));
      snapPoints.append(pointAt(data_, data_.endAngle));
      break;
    case AcDb::kOsModeMid:
      snapPoints.append(pointAt(data_, data_.startAngle + sweepOf(data_) / 2));
      break;
    case AcDb::kOsModeCen:
      snapPoints.append(data_.center);
      break;
    default:
      break;
  }
  return Acad::eOk;
}

// The order is a contract with moveGripPointsAt, which goes by index: 0 start, 1 middle, 2 end, 3
// centre.
Acad::ErrorStatus AcDbArc::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(pointAt(data_, data_.startAngle));
  gripPoints.append(pointAt(data_, data_.startAngle + sweepOf(data_) / 2));
  gripPoints.append(pointAt(data_, data_.endAngle));
  gripPoints.append(data_.center);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices) {
    switch (index) {
      case 0:
        data_.startAngle =
            hostcad::db::planeAngle(data_.normal, pointAt(data_, data_.startAngle) + offset - data_.center);
        break;
      case 1: {
        double radius = (pointAt(data_, data_.startAngle + sweepOf(data_) / 2) + offset).distanceTo(data_.center);
        if (radius > 0.0) data_.radius = radius;
        break;
      }
      case 2:
        data_.endAngle = hostcad::db::planeAngle(data_.normal, pointAt(data_, data_.endAngle) + offset - data_.center);
        break;
      case 3:
        data_.center += offset;
        break;
      default:
        break;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& xform) {
  // Uneven scaling or shear would turn the arc into a curve this class cannot hold, so only
  // uniformly scaled orthogonal matrices are taken.
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Both ends are worked out before centre, radius and normal change, because pointAt reads all
  // three.
  AcGePoint3d start = pointAt(data_, data_.startAngle).transformBy(xform);
  AcGePoint3d end = pointAt(data_, data_.endAngle).transformBy(xform);
  data_.center.transformBy(xform);
  data_.radius *= xform.scale();
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  // A mirror turns the arc clockwise about the transformed normal: its ends trade places.
  if (xform.det() < 0) std::swap(start, end);
  // The angles are taken afresh from the moved ends, using the new centre and normal, so this has
  // to come last. An arc from 0 to 90 degrees mirrored from x to -x, with its normal still z, ends
  // up running from 90 to 180.
  data_.startAngle = hostcad::db::planeAngle(data_.normal, start - data_.center);
  data_.endAngle = hostcad::db::planeAngle(data_.normal, end - data_.center);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  // The arc's own fields hold no ids, so id translation has nothing more to do here.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kCircleFields);
  hostcad::db::writeDwgFields<Data>(filer, data_, kArcFields);
  hostcad::db::writeKept(filer, *this, kCircleSubclass);
  return hostcad::db::writeKept(filer, *this, kArcSubclass);
}

// Reads in the order dwgOutFields writes: circle fields, arc fields, then the kept data of each
// part. A change to one method has to be made in the other.
Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kCircleFields); status != Acad::eOk)
    return status;
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kArcFields); status != Acad::eOk)
    return status;
  if (Acad::ErrorStatus status = hostcad::db::readKept(filer, *this, kCircleSubclass); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, kArcSubclass);
}

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  // The conversion is done on a copy, so the arc itself keeps its centre in world coordinates.
  Data inPlane = data_;
  inPlane.center = hostcad::db::worldToPlane(data_.normal, data_.center);
  filer->writeString(AcDb::kDxfSubclass, kCircleSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, inPlane, kCircleFields);
  hostcad::db::writeKept(filer, *this, kCircleSubclass);
  filer->writeString(AcDb::kDxfSubclass, kArcSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, inPlane, kArcFields);
  return hostcad::db::writeKept(filer, *this, kArcSubclass);
}

Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  // Writers do not all put each group under its own marker; either part takes the other's.
  auto arcField = [this](const resbuf& item) { return hostcad::db::readDxfField<Data>(item, data_, kArcFields); };
  auto circleField = [this](const resbuf& item) { return hostcad::db::readDxfField<Data>(item, data_, kCircleFields); };
  filer->atSubclassData(kCircleSubclass.c_str());
  if (Acad::ErrorStatus status =
          hostcad::db::readDxfSection<Data>(filer, *this, kCircleSubclass, data_, kCircleFields, false, arcField);
      status != Acad::eOk)
    return status;
  filer->atSubclassData(kArcSubclass.c_str());
  Acad::ErrorStatus status =
      hostcad::db::readDxfSection<Data>(filer, *this, kArcSubclass, data_, kArcFields, isA() == desc(), circleField);
  if (data_.normal.length() <= 1e-12) data_.normal = AcGeVector3d(0, 0, 1);
  data_.center = hostcad::db::planeToWorld(data_.normal, data_.center);
  return status;
}
