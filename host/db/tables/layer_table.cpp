#include "cad/db_layer_table.h"

#include "cad/database.h"
#include "db/db_class.h"
#include "db/field_table.h"
#include "db/symbol_lookup.h"
#include "db/tables/record_part.h"

namespace {

// Serves both as the DXF subclass marker and as the key of the kept groups, so reading and writing
// must use the same text.
const std::u16string kSubclass = u"AcDbLayerTableRecord";

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, ACRX_T("LAYER"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbLayerTable, AcDbSymbolTable, nullptr)

AcDbLayerTableRecord::AcDbLayerTableRecord() = default;
AcDbLayerTableRecord::~AcDbLayerTableRecord() = default;

void AcDbLayerTableRecord::setColor(const AcCmColor& color) {
  assertWriteEnabled();
  color_ = color;
}

void AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId linetype) {
  assertWriteEnabled();
  linetype_ = linetype;
}

// ByLayer and ByBlock are refused because a layer is what ByLayer resolves to. The test comes
// before assertWriteEnabled, so a refused call leaves the record untouched.
Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight) {
  if (weight == AcDb::kLnWtByLayer || weight == AcDb::kLnWtByBlock) return Acad::eInvalidInput;
  assertWriteEnabled();
  lineWeight_ = weight;
  return Acad::eOk;
}

void AcDbLayerTableRecord::setIsOff(bool off) {
  assertWriteEnabled();
  off_ = off;
}

// Changes bit 1 of the flags and leaves the rest alone: flags 4 become 5 when frozen and 4 again
// when thawed.
Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
  setFlags(static_cast<Adesk::Int16>(frozen ? flags() | 1 : flags() & ~1));
  return Acad::eOk;
}

// Works like setIsFrozen on bit 4, so a frozen layer with flags 1 has 5 once locked.
void AcDbLayerTableRecord::setIsLocked(bool locked) {
  setFlags(static_cast<Adesk::Int16>(locked ? flags() | 4 : flags() & ~4));
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plottable) {
  assertWriteEnabled();
  plottable_ = plottable;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) return status;
  filer->writeHardPointerId(linetype_);
  // The linetype is the one id this class files, so id translation ends here. dwgInFields must
  // stop at the same point.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  filer->writeUInt8(static_cast<Adesk::UInt8>(color_.colorMethod()));
  filer->writeUInt16(color_.colorIndex());
  filer->writeUInt32(color_.rgb());
  filer->writeInt16(static_cast<Adesk::Int16>(lineWeight_));
  filer->writeBool(off_);
  filer->writeBool(plottable_);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) return status;
  AcDbHardPointerId linetype;
  if (Acad::ErrorStatus status = filer->readHardPointerId(&linetype); status != Acad::eOk) return status;
  linetype_ = linetype;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  Adesk::UInt8 method = 0;
  Adesk::UInt16 index = 7;
  Adesk::UInt32 rgb = 0;
  Adesk::Int16 weight = -3;
  // The reads must follow the order in which dwgOutFields writes: method, index, rgb, lineweight,
  // off, plottable.
  filer->readUInt8(&method);
  filer->readUInt16(&index);
  filer->readUInt32(&rgb);
  filer->readInt16(&weight);
  filer->readBool(&off_);
  if (Acad::ErrorStatus status = filer->readBool(&plottable_); status != Acad::eOk) return status;
  // The rgb value counts only for a true colour; otherwise the index alone sets the colour.
  if (method == AcCmColor::kByColor) color_.setTrueColor(rgb, index);
  else color_.setColorIndex(index);
  lineWeight_ = AcDb::lineWeightFrom(weight);
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfOutFields(filer); status != Acad::eOk) return status;
  return hostcad::db::writeRecordPart(filer, *this, kSubclass, [&] {
    // An off layer files its colour negative.
    auto index = static_cast<Adesk::Int16>(color_.colorIndex());
    filer->writeInt16(AcDb::kDxfColor, off_ ? static_cast<Adesk::Int16>(-index) : index);
    // A true colour goes out beside the index in 62, not instead of it, so the index survives as
    // well.
    if (color_.colorMethod() == AcCmColor::kByColor)
      filer->writeInt32(static_cast<AcDb::DxfCode>(420), static_cast<Adesk::Int32>(color_.rgb()));
    // DXF refers to the linetype by name, and an empty name is filed as Continuous.
    std::u16string linetype = hostcad::db::recordName(linetype_);
    filer->writeString(AcDb::kDxfLinetypeName, linetype.empty() ? u"Continuous" : linetype.c_str());
    if (!plottable_) filer->writeBool(AcDb::kDxfBool, false);
    filer->writeInt16(AcDb::kDxfLineWeight, static_cast<Adesk::Int16>(lineWeight_));
  });
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfInFields(filer); status != Acad::eOk) return status;
  AcDbDatabase* db = database() != nullptr ? database() : filer->database();
  long trueColor = -1;
  Acad::ErrorStatus status = hostcad::db::readRecordPart(filer, *this, kSubclass, [&](const resbuf& item) {
    switch (item.restype) {
      case 62:
        off_ = item.resval.rint < 0;
        color_.setColorIndex(static_cast<Adesk::UInt16>(item.resval.rint < 0 ? -item.resval.rint : item.resval.rint));
        return true;
      case 420:
        trueColor = item.resval.rlong;
        return true;
      case 6:
        if (db != nullptr)
          linetype_ =
              hostcad::db::findOrAddLinetype(*db, item.resval.rstring != nullptr ? item.resval.rstring : u"Continuous");
        return true;
      case 290:
        plottable_ = item.resval.rint != 0;
        return true;
      case 370:
        lineWeight_ = AcDb::lineWeightFrom(item.resval.rint);
        return true;
      default:
        return false;
    }
  });
  if (trueColor >= 0) color_.setTrueColor(static_cast<Adesk::UInt32>(trueColor), color_.colorIndex());
  if (linetype_.isNull() && db != nullptr) linetype_ = db->continuousLinetype();
  return status;
}

AcDbLayerTable::AcDbLayerTable() = default;
AcDbLayerTable::~AcDbLayerTable() = default;
// AcDbSymbolTable::add checks new records against this class, so other kinds of record are
// refused.
AcRxClass* AcDbLayerTable::recordClass() const { return AcDbLayerTableRecord::desc(); }
