#include "cad/db_text_style_table.h"

#include "db/db_class.h"
#include "db/field_table.h"
#include "db/tables/record_part.h"

namespace {

// Separates this level's kept data and DXF part from those of the base record, which files under
// its own subclass name.
const std::u16string kSubclass = u"AcDbTextStyleTableRecord";
constexpr double kDegrees = 180.0 / 3.141592653589793;

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, ACRX_T("STYLE"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable, nullptr)

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;
AcDbTextStyleTableRecord::~AcDbTextStyleTableRecord() = default;

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
  // Zero is accepted, unlike for the width scale below. A negative size is turned down before
  // write access is asserted, and the old size stays.
  if (size < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  textSize_ = size;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale) {
  // The negated comparison also rejects NaN, which a plain test for scale <= 0 would let through.
  // Zero is rejected too.
  if (!(scale > 0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  xScale_ = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle) {
  assertWriteEnabled();
  // Taken in radians and stored as given, without being brought into a fixed range.
  obliquingAngle_ = angle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double size) {
  assertWriteEnabled();
  priorSize_ = size;
  return Acad::eOk;
}

void AcDbTextStyleTableRecord::setFlagBits(Adesk::UInt8 bits) {
  assertWriteEnabled();
  // Replaces the whole set of bits, so a caller who wants to change one bit must start from the
  // current value.
  flagBits_ = bits;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* fileName) {
  assertWriteEnabled();
  // Null clears the name, so the field is always a valid string and c_str() can be filed without a
  // check.
  fileName_ = fileName != nullptr ? fileName : u"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* fileName) {
  assertWriteEnabled();
  bigFontFileName_ = fileName != nullptr ? fileName : u"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) return status;
  // The base call has returned early for this filer type as well, so no level writes plain values
  // into an id translation pass.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  // This sequence is the format: a field added, removed or moved here needs the same change in
  // dwgInFields, or every later value is read from the wrong place.
  filer->writeDouble(textSize_);
  filer->writeDouble(xScale_);
  filer->writeDouble(obliquingAngle_);
  filer->writeDouble(priorSize_);
  filer->writeUInt8(flagBits_);
  filer->writeString(fileName_.c_str());
  filer->writeString(bigFontFileName_.c_str());
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  // Fields are assigned directly, so the range checks in setTextSize and setXScale do not apply to
  // values from a file.
  filer->readDouble(&textSize_);
  filer->readDouble(&xScale_);
  filer->readDouble(&obliquingAngle_);
  filer->readDouble(&priorSize_);
  filer->readUInt8(&flagBits_);
  hostcad::db::readWide(filer, fileName_);
  // The status is tested on the last field before the kept data is read, so that readKept does not
  // start on a failed filer.
  if (Acad::ErrorStatus status = hostcad::db::readWide(filer, bigFontFileName_); status != Acad::eOk) return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfOutFields(filer); status != Acad::eOk) return status;
  // The lambda supplies only this level's fields; writeRecordPart is given the record and subclass
  // name for the rest.
  return hostcad::db::writeRecordPart(filer, *this, kSubclass, [&] {
    filer->writeDouble(AcDb::kDxfReal, textSize_);
    filer->writeDouble(static_cast<AcDb::DxfCode>(41), xScale_);
    filer->writeDouble(AcDb::kDxfAngle, obliquingAngle_ * kDegrees);
    // The bits are an unsigned byte in the record but travel as a 16-bit integer in DXF; widening
    // cannot change the value.
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), flagBits_);
    filer->writeDouble(static_cast<AcDb::DxfCode>(42), priorSize_);
    filer->writeString(AcDb::kDxfXTextString, fileName_.c_str());
    filer->writeString(static_cast<AcDb::DxfCode>(4), bigFontFileName_.c_str());
  });
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfInFields(filer); status != Acad::eOk) return status;
  return hostcad::db::readRecordPart(filer, *this, kSubclass, [&](const resbuf& item) {
    const ACHAR* text = item.resval.rstring != nullptr ? item.resval.rstring : u"";
    switch (item.restype) {
      case 40:
        textSize_ = item.resval.rreal;
        return true;
      case 41:
        xScale_ = item.resval.rreal;
        return true;
      case 50:
        obliquingAngle_ = item.resval.rreal / kDegrees;
        return true;
      case 71:
        flagBits_ = static_cast<Adesk::UInt8>(item.resval.rint);
        return true;
      case 42:
        priorSize_ = item.resval.rreal;
        return true;
      case 3:
        fileName_ = text;
        return true;
      case 4:
        bigFontFileName_ = text;
        return true;
      default:
        return false;
    }
  });
}

AcDbTextStyleTable::AcDbTextStyleTable() = default;
AcDbTextStyleTable::~AcDbTextStyleTable() = default;
// Ties the table to its record type; a new kind of table needs its own override.
AcRxClass* AcDbTextStyleTable::recordClass() const { return AcDbTextStyleTableRecord::desc(); }
