#include "db/entities/spline.h"

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/entities/spline_curve.h"
#include "db/field_table.h"

namespace {

using Data = AcDbSpline::Data;
using hostcad::db::Field;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbSpline";

// The counts (72, 73, 74) stand between the head and the tolerances; the knots (40), weights
// (41), control points (10) and fit points (11) follow the tangents, each list in turn.
const Field<Data> kHeadFields[] = {
    {210, &Data::normal, Write::UnlessDefault},
    {70, &Data::flags},
    {71, &Data::degree},
};
const Field<Data> kToleranceFields[] = {
    {42, &Data::knotTolerance},
    {43, &Data::controlTolerance},
};
const Field<Data> kFitToleranceFields[] = {
    {44, &Data::fitTolerance},
};
const Field<Data> kTangentFields[] = {
    {12, &Data::startTangent, Write::UnlessDefault},
    {13, &Data::endTangent, Write::UnlessDefault},
};

constexpr int kPointsPerSpan = 16;

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbSpline, AcDbEntity, ACRX_T("SPLINE"))

AcDbSpline::AcDbSpline() = default;
AcDbSpline::~AcDbSpline() = default;

std::vector<AcGePoint3d> AcDbSpline::curvePoints() const {
  assertReadEnabled();
  std::vector<AcGePoint3d> points = hostcad::db::nurbsPoints(
      data_.degree, knots_, controlPoints_,
      (data_.flags & kRational) != 0 ? std::span<const double>(weights_) : std::span<const double>(), kPointsPerSpan);
  if (points.empty())
    points = hostcad::db::fitCurvePoints(fitPoints_, data_.startTangent, data_.endTangent, kPointsPerSpan);
  return points;
}

Adesk::Boolean AcDbSpline::worldDraw(AcGiWorldDraw* mode) {
  std::vector<AcGePoint3d> points = curvePoints();
  if (points.size() >= 2) mode->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data());
  return Adesk::kTrue;
}

void AcDbSpline::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  Degree: %d\n  Properties:%s%s%s\n  Number of control points: %d\n  Number of fit points: %d",
             static_cast<int>(data_.degree), (data_.flags & kClosed) != 0 ? u" Closed" : u" Open",
             (data_.flags & kPeriodic) != 0 ? u" Periodic" : u"", (data_.flags & kRational) != 0 ? u" Rational" : u"",
             static_cast<int>(controlPoints_.size()), static_cast<int>(fitPoints_.size()));
  std::vector<AcGePoint3d> points = curvePoints();
  if (!points.empty())
    acutPrintf(u"\n  Start point: X=%g  Y=%g  Z=%g\n  End point: X=%g  Y=%g  Z=%g", points.front().x, points.front().y,
               points.front().z, points.back().x, points.back().y, points.back().z);
}

Acad::ErrorStatus AcDbSpline::getGeomExtents(AcDbExtents& extents) const {
  extents.reset();
  std::vector<AcGePoint3d> points = curvePoints();
  if (points.empty()) return Acad::eInvalidExtents;
  for (const AcGePoint3d& p : points) extents.addPoint(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                             const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray&) const {
  std::vector<AcGePoint3d> points = curvePoints();
  if (points.empty()) return Acad::eOk;
  switch (mode) {
    case AcDb::kOsModeEnd:
      snapPoints.append(points.front());
      if ((data_.flags & kClosed) == 0) snapPoints.append(points.back());
      break;
    case AcDb::kOsModeNode:
      for (const AcGePoint3d& p : fitPoints_) snapPoints.append(p);
      break;
    case AcDb::kOsModeNear: {
      AcGePoint3d nearest = points.front();
      for (std::size_t i = 1; i < points.size(); ++i) {
        AcGePoint3d p = hostcad::db::nearestOnSegment(points[i - 1], points[i], pickPoint);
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

Acad::ErrorStatus AcDbSpline::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  for (const AcGePoint3d& p : controlPoints_.empty() ? fitPoints_ : controlPoints_) gripPoints.append(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  std::vector<AcGePoint3d>& points = gripSource();
  for (int index : indices) {
    if (index >= 0 && static_cast<std::size_t>(index) < points.size())
      points[static_cast<std::size_t>(index)] += offset;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  for (AcGePoint3d& p : controlPoints_) p.transformBy(xform);
  for (AcGePoint3d& p : fitPoints_) p.transformBy(xform);
  for (AcGeVector3d* tangent : {&data_.startTangent, &data_.endTangent}) {
    if (tangent->length() > 1e-12) *tangent = tangent->transformBy(xform).normal();
  }
  if (data_.normal.length() > 1e-12) data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  for (auto fields : {std::span<const Field<Data>>(kHeadFields), std::span<const Field<Data>>(kToleranceFields),
                      std::span<const Field<Data>>(kFitToleranceFields), std::span<const Field<Data>>(kTangentFields)})
    hostcad::db::writeDwgFields<Data>(filer, data_, fields);
  for (const auto* values : {&knots_, &weights_}) hostcad::db::writeDwgList(filer, *values);
  for (const auto* points : {&controlPoints_, &fitPoints_}) hostcad::db::writeDwgList(filer, *points);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbSpline::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  for (auto fields :
       {std::span<const Field<Data>>(kHeadFields), std::span<const Field<Data>>(kToleranceFields),
        std::span<const Field<Data>>(kFitToleranceFields), std::span<const Field<Data>>(kTangentFields)}) {
    if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, fields); status != Acad::eOk)
      return status;
  }
  for (auto* values : {&knots_, &weights_})
    if (Acad::ErrorStatus status = hostcad::db::readDwgList(filer, *values); status != Acad::eOk) return status;
  for (auto* points : {&controlPoints_, &fitPoints_})
    if (Acad::ErrorStatus status = hostcad::db::readDwgList(filer, *points); status != Acad::eOk) return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbSpline::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kHeadFields);
  filer->writeInt16(static_cast<AcDb::DxfCode>(72), static_cast<Adesk::Int16>(knots_.size()));
  filer->writeInt16(static_cast<AcDb::DxfCode>(73), static_cast<Adesk::Int16>(controlPoints_.size()));
  filer->writeInt16(static_cast<AcDb::DxfCode>(74), static_cast<Adesk::Int16>(fitPoints_.size()));
  hostcad::db::writeDxfFields<Data>(filer, data_, kToleranceFields);
  if (!fitPoints_.empty()) hostcad::db::writeDxfFields<Data>(filer, data_, kFitToleranceFields);
  hostcad::db::writeDxfFields<Data>(filer, data_, kTangentFields);
  for (double knot : knots_) filer->writeDouble(static_cast<AcDb::DxfCode>(40), knot);
  for (double weight : weights_) filer->writeDouble(static_cast<AcDb::DxfCode>(41), weight);
  for (const AcGePoint3d& p : controlPoints_) filer->writePoint3d(static_cast<AcDb::DxfCode>(10), p);
  for (const AcGePoint3d& p : fitPoints_) filer->writePoint3d(static_cast<AcDb::DxfCode>(11), p);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbSpline::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  knots_.clear();
  weights_.clear();
  controlPoints_.clear();
  fitPoints_.clear();
  auto other = [this](const resbuf& item) {
    const auto& p = item.resval.rpoint;
    switch (item.restype) {
      case 72:
      case 73:
      case 74:
        return true;  // the counts follow from the lists
      case 40:
        knots_.push_back(item.resval.rreal);
        return true;
      case 41:
        weights_.push_back(item.resval.rreal);
        return true;
      case 10:
        controlPoints_.emplace_back(p[0], p[1], p[2]);
        return true;
      case 11:
        fitPoints_.emplace_back(p[0], p[1], p[2]);
        return true;
      default:
        break;
    }
    for (auto fields :
         {std::span<const Field<Data>>(kToleranceFields), std::span<const Field<Data>>(kFitToleranceFields),
          std::span<const Field<Data>>(kTangentFields)}) {
      if (hostcad::db::readDxfField<Data>(item, data_, fields)) return true;
    }
    return false;
  };
  return hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kHeadFields, isA() == desc(), other);
}
