#include "db/entities/raster_image.h"

#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/raster_image_def.h"
#include "db/field_table.h"
#include "db/group_values.h"

namespace {

using Data = AcDbRasterImage::Data;
using hostcad::db::Field;

const std::u16string kSubclass = u"AcDbRasterImage";
const std::u16string kWipeoutSubclass = u"AcDbWipeout";

const Field<Data> kFields[] = {
    {10, &Data::origin}, {11, &Data::uPixel},  {12, &Data::vPixel},
    {13, &Data::size},   {70, &Data::display}, {71, &Data::clipType},
};
constexpr int kRectangle = 1;
// Groups of the image that stay kept as the file gave them.
constexpr int kDefinitionCode = 340;
constexpr int kClippingCode = 280;
constexpr int kFadeCode = 283;
constexpr int kClipModeCode = 290;
constexpr Adesk::Int16 kShowImage = 1;
constexpr Adesk::Int16 kTransparent = 8;

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbRasterImage, AcDbEntity, ACRX_T("IMAGE"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbWipeout, AcDbRasterImage, ACRX_T("WIPEOUT"))

AcDbRasterImage::AcDbRasterImage() = default;
AcDbRasterImage::~AcDbRasterImage() = default;
AcDbWipeout::AcDbWipeout() = default;
AcDbWipeout::~AcDbWipeout() = default;

const std::u16string& AcDbRasterImage::part() const { return isWipeout() ? kWipeoutSubclass : kSubclass; }

std::optional<std::string> AcDbRasterImage::keptValue(int code) const {
  const hostcad::db::ObjectExtras* extras = hostcad::db::ObjectAccess::extrasIfAny(*this);
  const hostcad::db::Groups* kept = extras != nullptr ? extras->findUnmodeled(part()) : nullptr;
  if (kept == nullptr) return std::nullopt;
  for (const hostcad::db::Group& group : *kept)
    if (group.code == code) return group.value;
  return std::nullopt;
}

// A wipeout is its boundary; an image is clipped by it only while its clipping state is on.
bool AcDbRasterImage::clipping() const {
  if (isWipeout()) return true;
  return hostcad::db::parseInt(keptValue(kClippingCode).value_or("0")).value_or(0) != 0;
}

bool AcDbRasterImage::clipInverted() const {
  return clipping() && hostcad::db::parseInt(keptValue(kClipModeCode).value_or("0")).value_or(0) != 0;
}

const AcDbRasterImage::Data& AcDbRasterImage::placement() const {
  assertReadEnabled();
  return data_;
}

AcDbRasterImage::Look AcDbRasterImage::look() const {
  assertReadEnabled();
  Look look;
  const AcDbDatabase* database = this->database();
  auto definition = hostcad::db::parseHandle(keptValue(kDefinitionCode).value_or(""));
  if (database != nullptr && definition) look.fileName = hostcad::db::imageDefinitionFile(*database, *definition);
  look.shown = (data_.display & kShowImage) != 0;
  look.transparent = (data_.display & kTransparent) != 0;
  look.clipInverted = clipInverted();
  double fade = hostcad::db::parseDouble(keptValue(kFadeCode).value_or("0")).value_or(0.0);
  look.fade = fade >= 0.0 && fade <= 100.0 ? fade : 0.0;
  return look;
}

std::vector<AcGePoint3d> AcDbRasterImage::wholeImage() const {
  return {data_.origin, data_.origin + data_.uPixel * data_.size.x,
          data_.origin + data_.uPixel * data_.size.x + data_.vPixel * data_.size.y,
          data_.origin + data_.vPixel * data_.size.y};
}

std::vector<AcGePoint3d> AcDbRasterImage::boundary() const {
  assertReadEnabled();
  // Pixel coordinates run from the image's corner at (-0.5, -0.5), v downwards in the image.
  auto at = [&](const AcGePoint2d& p) {
    return data_.origin + data_.uPixel * (p.x + 0.5) + data_.vPixel * (data_.size.y - (p.y + 0.5));
  };
  std::vector<AcGePoint2d> corners = clipping() ? clip_ : std::vector<AcGePoint2d>{};
  if (corners.size() == 2 && data_.clipType == kRectangle) {
    AcGePoint2d a = corners[0], b = corners[1];
    corners = {a, {b.x, a.y}, b, {a.x, b.y}};
  }
  if (corners.size() < 3) return wholeImage();
  std::vector<AcGePoint3d> points;
  for (const AcGePoint2d& p : corners) points.push_back(at(p));
  return points;
}

Adesk::Boolean AcDbRasterImage::worldDraw(AcGiWorldDraw* mode) {
  std::vector<AcGePoint3d> points = boundary();
  if (!isWipeout()) {
    mode->geometry().polygon(static_cast<Adesk::UInt32>(points.size()), points.data());
    return Adesk::kTrue;
  }
  // The sheet's colour, filled, hides what was drawn before.
  AcGiSubEntityTraits& traits = mode->subEntityTraits();
  AcCmColor color = traits.trueColor();
  AcGiFillType fill = traits.fillType();
  AcCmColor sheet;
  sheet.setRGB(255, 255, 255);
  traits.setTrueColor(sheet);
  traits.setFillType(kAcGiFillAlways);
  mode->geometry().polygon(static_cast<Adesk::UInt32>(points.size()), points.data());
  traits.setFillType(fill);
  traits.setTrueColor(color);
  return Adesk::kTrue;
}

void AcDbRasterImage::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  insertion point, X=%g  Y=%g  Z=%g\n  size %g by %g pixels\n  clipping vertices %d", data_.origin.x,
             data_.origin.y, data_.origin.z, data_.size.x, data_.size.y, static_cast<int>(clip_.size()));
  if (!isWipeout()) acutPrintf(u"\n  image file: \"%s\"", look().fileName.c_str());
}

Acad::ErrorStatus AcDbRasterImage::getGeomExtents(AcDbExtents& extents) const {
  extents.reset();
  // An inverted boundary shows the picture around it.
  for (const AcGePoint3d& p : clipInverted() ? wholeImage() : boundary()) extents.addPoint(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                                  const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray&) const {
  if (mode == AcDb::kOsModeEnd)
    for (const AcGePoint3d& p : boundary()) snapPoints.append(p);
  if (mode == AcDb::kOsModeIns) snapPoints.append(data_.origin);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  for (const AcGePoint3d& p : boundary()) gripPoints.append(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.origin.transformBy(xform);
  data_.uPixel.transformBy(xform);
  data_.vPixel.transformBy(xform);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  hostcad::db::writeDwgList(filer, clip_);
  return hostcad::db::writeKept(filer, *this, part());
}

Acad::ErrorStatus AcDbRasterImage::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  if (Acad::ErrorStatus status = hostcad::db::readDwgList(filer, clip_); status != Acad::eOk) return status;
  return hostcad::db::readKept(filer, *this, part());
}

Acad::ErrorStatus AcDbRasterImage::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, part().c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  filer->writeInt32(static_cast<AcDb::DxfCode>(91), static_cast<Adesk::Int32>(clip_.size()));
  for (const AcGePoint2d& p : clip_) filer->writePoint2d(static_cast<AcDb::DxfCode>(14), p);
  return hostcad::db::writeKept(filer, *this, part());
}

Acad::ErrorStatus AcDbRasterImage::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  // A wipeout's groups stand under its own marker; some writers put the image's before it.
  if (!filer->atSubclassData(part().c_str())) filer->atSubclassData(kSubclass.c_str());
  clip_.clear();
  auto other = [this](const resbuf& item) {
    if (item.restype == 91) return true;  // the count follows from the vertices
    if (item.restype != 14) return false;
    clip_.emplace_back(item.resval.rpoint[0], item.resval.rpoint[1]);
    return true;
  };
  return hostcad::db::readDxfSection<Data>(filer, *this, part(), data_, kFields, true, other);
}
