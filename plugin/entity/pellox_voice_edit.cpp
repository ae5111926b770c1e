// How a voice mark takes part in editing: a rigid icon with one grip at its centre that can be
// moved, turned and scaled, offers no snap points, cannot be exploded, lists only its link line
// and refuses to be erased when the drawing says so.
#include <cmath>

#include "cad/ed_output.h"
#include "entity/pellox_voice.h"
#include "entity/polar_point.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
// A grip offset below this along every axis is a click on the grip, not a drag.
constexpr double kTinyOffset = 0.001;

}  // namespace

Acad::ErrorStatus PelloxVoice::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  for (double angle : {0.0, kHalfPi, kPi, -kHalfPi}) extents.addPoint(polarPoint(position, angle, iconRadius));
  return Acad::eOk;
}

Acad::ErrorStatus PelloxVoice::getOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,
                                              const AcGeMatrix3d&, AcGePoint3dArray&, AcDbIntArray&) const {
  assertReadEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus PelloxVoice::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(position);
  return Acad::eOk;
}

Acad::ErrorStatus PelloxVoice::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (std::fabs(offset.x) < kTinyOffset && std::fabs(offset.y) < kTinyOffset && std::fabs(offset.z) < kTinyOffset)
    return Acad::eOk;
  assertWriteEnabled();
  if (indices.length() == 0) return Acad::eInvalidInput;
  for (int i = 0; i < indices.length(); ++i)
    if (indices[i] == 0) position += offset;
  return Acad::eOk;
}

Acad::ErrorStatus PelloxVoice::transformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  // The lengths are kept as the matrix makes them: a scaled mark has longer vectors.
  normal.transformBy(xform);
  textDirection.transformBy(xform);
  position.transformBy(xform);
  iconRadius *= xform.scale();
  return Acad::eOk;
}

Acad::ErrorStatus PelloxVoice::getTransformedCopy(const AcGeMatrix3d&, AcDbEntity*&) const { return Acad::eOk; }

Acad::ErrorStatus PelloxVoice::explode(AcDbVoidPtrArray&) const {
  assertReadEnabled();
  return Acad::eInvalidInput;
}

void PelloxVoice::list() const {
  assertReadEnabled();
  acutPrintf(_T("\n热点链接[%d][%s]"), static_cast<unsigned>(linkCode), static_cast<const ACHAR*>(remark));
}

Acad::ErrorStatus PelloxVoice::subErase(Adesk::Boolean) { return erasable ? Acad::eOk : Acad::eInvalidInput; }

Acad::ErrorStatus PelloxVoice::subClose() { return AcDbObject::subClose(); }

Acad::ErrorStatus PelloxVoice::setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents) {
  assertWriteEnabled();
  return AcDbEntity::setColorIndex(color, doSubents);
}

Acad::ErrorStatus PelloxVoice::setLinetype(AcDbObjectId linetype, bool doSubents) {
  assertWriteEnabled();
  return AcDbEntity::setLinetype(linetype, doSubents);
}

Acad::ErrorStatus PelloxVoice::setLinetype(const ACHAR* linetypeName, bool doSubents) {
  assertWriteEnabled();
  return AcDbEntity::setLinetype(linetypeName, doSubents);
}

Acad::ErrorStatus PelloxVoice::setLinetypeScale(double scale, bool doSubents) {
  assertWriteEnabled();
  return AcDbEntity::setLinetypeScale(scale, doSubents);
}

Acad::ErrorStatus PelloxVoice::setLineWeight(AcDb::LineWeight weight, bool doSubents) {
  assertWriteEnabled();
  return AcDbEntity::setLineWeight(weight, doSubents);
}
