#include "cad/db_viewport_table.h"

#include "db/db_class.h"
#include "db/field_table.h"
#include "db/tables/record_part.h"

namespace {

const std::u16string kSubclass = u"AcDbViewportTableRecord";
// Degrees per radian, used for the twist angle in DXF alone. A twist of 1.5708 radians is written
// as about 90.
constexpr double kDegrees = 180.0 / 3.141592653589793;

AcGePoint2d point2d(const resbuf& item) { return {item.resval.rpoint[0], item.resval.rpoint[1]}; }
AcGePoint3d point3d(const resbuf& item) {
  return {item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]};
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbViewportTableRecord, AcDbSymbolTableRecord, ACRX_T("VPORT"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbViewportTable, AcDbSymbolTable, nullptr)

AcDbViewportTableRecord::AcDbViewportTableRecord() = default;
AcDbViewportTableRecord::~AcDbViewportTableRecord() = default;

void AcDbViewportTableRecord::setTarget(const AcGePoint3d& target) {
  assertWriteEnabled();
  target_ = target;
}

void AcDbViewportTableRecord::setViewDirection(const AcGeVector3d& direction) {
  assertWriteEnabled();
  // Stored as given: the length of the vector is kept, and a zero vector is not turned down.
  viewDirection_ = direction;
}

void AcDbViewportTableRecord::setViewTwist(double angle) {
  assertWriteEnabled();
  // In radians, and not wrapped: a full turn more stays a full turn more.
  viewTwist_ = angle;
}

void AcDbViewportTableRecord::setCenterPoint(const AcGePoint2d& centre) {
  assertWriteEnabled();
  centerPoint_ = centre;
}

void AcDbViewportTableRecord::setHeight(double height) {
  assertWriteEnabled();
  // A height of zero or less is ignored without any report, which keeps the later division in
  // setWidth meaningful. The aspect ratio is left alone, so changing the height also changes the
  // width it implies.
  if (height > 0) height_ = height;
}

void AcDbViewportTableRecord::setWidth(double width) {
  assertWriteEnabled();
  // Set the height first. With height 10, a width of 20 gives the ratio 2; if the height then
  // becomes 5, the ratio stays 2 and the implied width is 10. A width of zero or less leaves the
  // old ratio.
  if (width > 0 && height_ > 0) aspectRatio_ = width / height_;
}

void AcDbViewportTableRecord::setLensLength(double length) {
  assertWriteEnabled();
  lensLength_ = length;
}

void AcDbViewportTableRecord::setLowerLeftCorner(const AcGePoint2d& corner) {
  assertWriteEnabled();
  // The two corners are set independently, and neither setter compares its point with the other
  // corner.
  lowerLeft_ = corner;
}

void AcDbViewportTableRecord::setUpperRightCorner(const AcGePoint2d& corner) {
  assertWriteEnabled();
  upperRight_ = corner;
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) return status;
  // Points, lengths and angles hold no object ids, so an id translation pass has nothing to do at
  // this level.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  // The values are written without tags, so this order must match dwgInFields exactly. The DXF
  // methods use a different order, which is harmless there because each value has its own code.
  filer->writePoint2d(lowerLeft_);
  filer->writePoint2d(upperRight_);
  filer->writePoint2d(centerPoint_);
  filer->writeVector3d(viewDirection_);
  filer->writePoint3d(target_);
  filer->writeDouble(height_);
  // The ratio is filed, not the width; a reader gets the width by multiplying it by the height.
  filer->writeDouble(aspectRatio_);
  filer->writeDouble(lensLength_);
  filer->writeDouble(viewTwist_);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  filer->readPoint2d(&lowerLeft_);
  filer->readPoint2d(&upperRight_);
  filer->readPoint2d(&centerPoint_);
  filer->readVector3d(&viewDirection_);
  filer->readPoint3d(&target_);
  // Height and ratio are restored as separate fields, bypassing setHeight and setWidth, so the
  // stored ratio is not worked out again.
  filer->readDouble(&height_);
  filer->readDouble(&aspectRatio_);
  filer->readDouble(&lensLength_);
  // Only after the last field has arrived without error does reading go on to the kept data.
  if (Acad::ErrorStatus status = filer->readDouble(&viewTwist_); status != Acad::eOk) return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbViewportTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfOutFields(filer); status != Acad::eOk) return status;
  // The lambda captures by reference and uses the filer and this record, so it is meant to run
  // within this call.
  return hostcad::db::writeRecordPart(filer, *this, kSubclass, [&] {
    filer->writePoint2d(AcDb::kDxfXCoord, lowerLeft_);
    filer->writePoint2d(static_cast<AcDb::DxfCode>(11), upperRight_);
    filer->writePoint2d(static_cast<AcDb::DxfCode>(12), centerPoint_);
    filer->writeVector3d(static_cast<AcDb::DxfCode>(16), viewDirection_);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(17), target_);
    filer->writeDouble(AcDb::kDxfReal, height_);
    filer->writeDouble(static_cast<AcDb::DxfCode>(41), aspectRatio_);
    filer->writeDouble(static_cast<AcDb::DxfCode>(42), lensLength_);
    // The only field converted here; its partner is the division under code 51 in dxfInFields.
    filer->writeDouble(static_cast<AcDb::DxfCode>(51), viewTwist_ * kDegrees);
  });
}

Acad::ErrorStatus AcDbViewportTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfInFields(filer); status != Acad::eOk) return status;
  return hostcad::db::readRecordPart(filer, *this, kSubclass, [&](const resbuf& item) {
    switch (item.restype) {
      case 10:
        lowerLeft_ = point2d(item);
        return true;
      case 11:
        upperRight_ = point2d(item);
        return true;
      case 12:
        centerPoint_ = point2d(item);
        return true;
      case 16:
        viewDirection_ = point3d(item).asVector();
        return true;
      case 17:
        target_ = point3d(item);
        return true;
      case 40:
        height_ = item.resval.rreal;
        return true;
      case 41:
        aspectRatio_ = item.resval.rreal;
        return true;
      case 42:
        lensLength_ = item.resval.rreal;
        return true;
      case 51:
        viewTwist_ = item.resval.rreal / kDegrees;
        return true;
      default:
        return false;
    }
  });
}

AcDbViewportTable::AcDbViewportTable() = default;
AcDbViewportTable::~AcDbViewportTable() = default;
// Pairs this table with viewport records through their class descriptor.
AcRxClass* AcDbViewportTable::recordClass() const { return AcDbViewportTableRecord::desc(); }
