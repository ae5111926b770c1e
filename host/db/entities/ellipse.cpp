#include "db/entities/ellipse.h"

#include <cmath>

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/field_table.h"

namespace {

using Data = AcDbEllipse::Data;
using hostcad::db::Field;

const std::u16string kSubclass = u"AcDbEllipse";

const Field<Data> kFields[] = {
    {10, &Data::center},      {11, &Data::majorAxis},  {210, &Data::normal},
    {40, &Data::radiusRatio}, {41, &Data::startParam}, {42, &Data::endParam},
};

constexpr double kPi = 3.141592653589793;
constexpr double kFullTurn = 2 * kPi;
// Points along a whole ellipse; an arc gets its share, and never fewer than a few.
constexpr int kSegmentsPerTurn = 128;

double normalized(double param) {
  double t = std::fmod(param, kFullTurn);
  return t < 0 ? t + kFullTurn : t;
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbEllipse, AcDbEntity, ACRX_T("ELLIPSE"))

AcDbEllipse::AcDbEllipse() = default;
AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& majorAxis,
                         double radiusRatio, double startParam, double endParam) {
  data_.center = center;
  data_.normal = normal.length() > 1e-12 ? normal.normal() : AcGeVector3d(0, 0, 1);
  data_.majorAxis = majorAxis;
  data_.radiusRatio = radiusRatio;
  data_.startParam = startParam;
  data_.endParam = endParam;
}
AcDbEllipse::~AcDbEllipse() = default;

AcGeVector3d AcDbEllipse::minorAxis() const {
  return data_.normal.crossProduct(data_.majorAxis).normal() * (data_.majorAxis.length() * data_.radiusRatio);
}

AcGePoint3d AcDbEllipse::pointAtParam(double param) const {
  return data_.center + data_.majorAxis * std::cos(param) + minorAxis() * std::sin(param);
}

double AcDbEllipse::sweep() const {
  double span = normalized(data_.endParam - data_.startParam);
  // Equal parameters (0 and 2π in files) are the whole ellipse.
  return span < 1e-12 ? kFullTurn : span;
}

bool AcDbEllipse::isClosed() const { return sweep() >= kFullTurn - 1e-12; }

Adesk::Boolean AcDbEllipse::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  double span = sweep();
  int segments = std::max(8, static_cast<int>(std::ceil(kSegmentsPerTurn * span / kFullTurn)));
  AcGePoint3dArray points;
  for (int i = 0; i <= segments; ++i) points.append(pointAtParam(data_.startParam + span * i / segments));
  if (isClosed()) {
    points.removeLast();
    mode->geometry().polygon(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr());
  } else {
    mode->geometry().polyline(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr());
  }
  return Adesk::kTrue;
}

void AcDbEllipse::list() const {
  AcDbEntity::list();
  AcGeVector3d minor = minorAxis();
  acutPrintf(
      u"\n  Center: X=%g  Y=%g  Z=%g\n  Major Axis: X=%g  Y=%g  Z=%g\n  Minor Axis: X=%g  Y=%g  Z=%g\n"
      u"  Radius Ratio: %g",
      data_.center.x, data_.center.y, data_.center.z, data_.majorAxis.x, data_.majorAxis.y, data_.majorAxis.z, minor.x,
      minor.y, minor.z, data_.radiusRatio);
  if (!isClosed())
    acutPrintf(u"\n  Start Angle: %g\n  End Angle: %g", data_.startParam * 180 / kPi, data_.endParam * 180 / kPi);
}

Acad::ErrorStatus AcDbEllipse::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  AcGeVector3d minor = minorAxis();
  const double major[3] = {data_.majorAxis.x, data_.majorAxis.y, data_.majorAxis.z};
  const double side[3] = {minor.x, minor.y, minor.z};
  double span = sweep();
  auto within = [&](double t) { return normalized(t - data_.startParam) <= span + 1e-12; };
  extents.addPoint(pointAtParam(data_.startParam));
  extents.addPoint(pointAtParam(data_.startParam + span));
  // Along each axis the curve turns back where the derivative of a·cos t + b·sin t vanishes.
  for (int axis = 0; axis < 3; ++axis) {
    double turn = std::atan2(side[axis], major[axis]);
    for (double t : {turn, turn + kPi})
      if (within(t)) extents.addPoint(pointAtParam(t));
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                              const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray&) const {
  assertReadEnabled();
  double span = sweep();
  switch (mode) {
    case AcDb::kOsModeCen:
      snapPoints.append(data_.center);
      break;
    case AcDb::kOsModeEnd:
      if (!isClosed()) {
        snapPoints.append(pointAtParam(data_.startParam));
        snapPoints.append(pointAtParam(data_.startParam + span));
      }
      break;
    case AcDb::kOsModeMid:
      if (!isClosed()) snapPoints.append(pointAtParam(data_.startParam + span / 2));
      break;
    case AcDb::kOsModeQuad:
      for (int i = 0; i < 4; ++i) {
        double t = i * kPi / 2;
        if (isClosed() || normalized(t - data_.startParam) <= span) snapPoints.append(pointAtParam(t));
      }
      break;
    case AcDb::kOsModeNear: {
      AcGePoint3d nearest = pointAtParam(data_.startParam);
      for (int i = 1; i <= kSegmentsPerTurn * 4; ++i) {
        AcGePoint3d p = pointAtParam(data_.startParam + span * i / (kSegmentsPerTurn * 4));
        if (p.distanceTo(pickPoint) < nearest.distanceTo(pickPoint)) nearest = p;
      }
      snapPoints.append(nearest);
      break;
    }
    default:
      break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(data_.center);
  for (int i = 0; i < 4; ++i) gripPoints.append(pointAtParam(i * kPi / 2));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices) {
    if (index == 0) data_.center += offset;
    if (index < 1 || index > 4) continue;
    // A quadrant grip pulls its axis to the grip's new distance from the centre.
    AcGePoint3d moved = pointAtParam((index - 1) * kPi / 2) + offset;
    double length = moved.distanceTo(data_.center);
    double majorLength = data_.majorAxis.length();
    if (length <= 1e-12 || majorLength <= 1e-12) continue;
    if (index % 2 == 1) {
      double minorLength = majorLength * data_.radiusRatio;
      data_.majorAxis = data_.majorAxis.normal() * length;
      data_.radiusRatio = minorLength / length;
    } else {
      data_.radiusRatio = length / majorLength;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  AcGeVector3d minor = minorAxis();
  data_.center.transformBy(xform);
  data_.majorAxis.transformBy(xform);
  minor.transformBy(xform);
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  // A mirror sends the minor axis to the other side of the major one: the parameters run
  // the other way, so the arc keeps its place by swapping and negating them.
  if (data_.normal.crossProduct(data_.majorAxis).dotProduct(minor) < 0) {
    double start = data_.startParam;
    data_.startParam = normalized(-data_.endParam);
    data_.endParam = normalized(-start);
    if (data_.endParam <= data_.startParam) data_.endParam += kFullTurn;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbEllipse::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbEllipse::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbEllipse::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  Acad::ErrorStatus status =
      hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kFields, isA() == desc());
  data_.normal = data_.normal.length() > 1e-12 ? data_.normal.normal() : AcGeVector3d(0, 0, 1);
  return status;
}
