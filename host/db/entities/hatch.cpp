#include "db/entities/hatch.h"

#include <cmath>

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/hatch_data.h"
#include "db/entities/hatch_fill.h"
#include "db/entities/plane.h"
#include "db/field_table.h"
#include "db/object_access.h"

namespace {

using Data = AcDbHatch::Data;
using hostcad::db::Field;
using hostcad::db::Groups;

const std::u16string kSubclass = u"AcDbHatch";

// The head; the boundary paths start with their count (91), and from there on every group is
// kept as it came.
const Field<Data> kFields[] = {
    {10, &Data::elevation}, {210, &Data::normal},     {2, &Data::patternName},
    {70, &Data::solidFill}, {71, &Data::associative},
};
constexpr int kPathCount = 91;

const Groups& keptOf(const AcDbObject& object) {
  static const Groups none;
  const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(object);
  const Groups* kept = extras != nullptr ? extras->findUnmodeled(kSubclass) : nullptr;
  return kept != nullptr ? *kept : none;
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbHatch, AcDbEntity, ACRX_T("HATCH"))

AcDbHatch::AcDbHatch() = default;
AcDbHatch::~AcDbHatch() = default;

AcGePoint3d AcDbHatch::toWorld(const AcGePoint2d& p) const {
  return hostcad::db::planeToWorld(data_.normal, {p.x, p.y, data_.elevation.z});
}

Adesk::Boolean AcDbHatch::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  hostcad::db::HatchData hatch = hostcad::db::readHatchData(keptOf(*this));
  if (hatch.loops.empty()) return Adesk::kTrue;
  auto drawLoop = [&](const hostcad::db::Loop& loop) {
    std::vector<AcGePoint3d> points;
    for (const AcGePoint2d& p : loop) points.push_back(toWorld(p));
    mode->geometry().polygon(static_cast<Adesk::UInt32>(points.size()), points.data());
  };
  hostcad::db::PatternStrokes strokes;
  bool solid = data_.solidFill != 0 || hatch.gradient;
  if (!solid) {
    strokes = hostcad::db::patternStrokes(hatch.loops, hatch.patternLines);
    solid = strokes.tooFine;
  }
  if (solid) {
    AcGiSubEntityTraits& traits = mode->subEntityTraits();
    AcCmColor color = traits.trueColor();
    AcGiFillType fill = traits.fillType();
    if (hatch.gradient && hatch.gradientColor) {
      AcCmColor first;
      first.setRGB(static_cast<Adesk::UInt8>((*hatch.gradientColor >> 16) & 0xFF),
                   static_cast<Adesk::UInt8>((*hatch.gradientColor >> 8) & 0xFF),
                   static_cast<Adesk::UInt8>(*hatch.gradientColor & 0xFF));
      traits.setTrueColor(first);
    }
    traits.setFillType(kAcGiFillAlways);
    // One loop fills as it is; islands are cut out as the even-odd rule says.
    if (hatch.loops.size() == 1) drawLoop(hatch.loops.front());
    else
      for (const hostcad::db::Loop& piece : hostcad::db::evenOddPieces(hatch.loops)) drawLoop(piece);
    traits.setFillType(fill);
    traits.setTrueColor(color);
    return Adesk::kTrue;
  }
  for (const auto& [from, to] : strokes.dashes) {
    const AcGePoint3d points[] = {toWorld(from), toWorld(to)};
    mode->geometry().polyline(2, points);
  }
  if (!strokes.dots.empty()) {
    std::vector<AcGePoint3d> dots;
    for (const AcGePoint2d& p : strokes.dots) dots.push_back(toWorld(p));
    mode->geometry().polypoint(static_cast<Adesk::UInt32>(dots.size()), dots.data());
  }
  return Adesk::kTrue;
}

void AcDbHatch::list() const {
  AcDbEntity::list();
  hostcad::db::HatchData hatch = hostcad::db::readHatchData(keptOf(*this));
  acutPrintf(u"\n  Hatch pattern: %s\n  Loops: %d\n  Elevation: %g",
             data_.solidFill != 0 ? u"SOLID" : data_.patternName.c_str(), static_cast<int>(hatch.loops.size()),
             data_.elevation.z);
}

Acad::ErrorStatus AcDbHatch::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  for (const auto& loop : hostcad::db::readHatchData(keptOf(*this)).loops)
    for (const AcGePoint2d& p : loop) extents.addPoint(toWorld(p));
  return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  // The boundaries are kept in the hatch's plane: a transform must map that plane onto itself.
  AcGeMatrix3d inPlane = AcGeMatrix3d::worldToPlane(data_.normal) * xform * AcGeMatrix3d::planeToWorld(data_.normal);
  if (std::fabs(inPlane(0, 2)) > 1e-9 || std::fabs(inPlane(1, 2)) > 1e-9 || std::fabs(inPlane(2, 0)) > 1e-9 ||
      std::fabs(inPlane(2, 1)) > 1e-9)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  double z = data_.elevation.z;
  hostcad::db::PlaneMap map;
  map.xx = inPlane(0, 0);
  map.xy = inPlane(0, 1);
  map.yx = inPlane(1, 0);
  map.yy = inPlane(1, 1);
  map.shift.set(inPlane(0, 3) + inPlane(0, 2) * z, inPlane(1, 3) + inPlane(1, 2) * z);
  if (const auto* extras = hostcad::db::ObjectAccess::extrasIfAny(*this); extras && extras->findUnmodeled(kSubclass))
    hostcad::db::transformHatchData(hostcad::db::ObjectAccess::extras(*this).unmodeledOf(kSubclass), map);
  data_.elevation.z = inPlane(2, 2) * z + inPlane(2, 3);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbHatch::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbHatch::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbHatch::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  bool inHead = true;
  // Codes of the head come again in the boundaries (10, 70, ...): only those before the
  // boundaries belong to it.
  Acad::ErrorStatus status =
      hostcad::db::readDxfPart(filer, *this, kSubclass, isA() == desc(), [&](const resbuf& item) {
        if (item.restype == kPathCount) inHead = false;
        return inHead && hostcad::db::readDxfField<Data>(item, data_, kFields);
      });
  data_.normal = data_.normal.length() > 1e-12 ? data_.normal.normal() : AcGeVector3d(0, 0, 1);
  return status;
}
