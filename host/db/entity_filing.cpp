// The common entity data in both forms: layer, linetype, colour, linetype scale, line
// weight and visibility, and whatever else a file put in the entity's part of the record.
#include "cad/database.h"
#include "cad/db_block_table.h"
#include "cad/db_entity.h"
#include "cad/dwg_filer.h"
#include "cad/dxf_filer.h"
#include "db/group_filing.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "db/raw_group_filer.h"
#include "db/symbol_lookup.h"
#include "text/utf.h"

using hostcad::db::ObjectAccess;

namespace {

// Key for the groups of the entity's part that have no member here. Both readers store under it
// and both writers look it up, so groups read in one form can go out in the other.
const std::u16string kEntitySection = u"AcDbEntity";

// Entities in a paper space are marked so, for readers that go by the mark and not the owner.
bool inPaperSpace(const AcDbEntity& entity) {
  // When the owner cannot be had as a block table record, the entity gets no mark.
  auto* block = hostcad::db::peek<AcDbBlockTableRecord>(entity.ownerId());
  if (block == nullptr) return false;
  std::u16string_view name = block->name();
  std::u16string_view paper = u"*Paper_Space";
  // Only the first 12 characters are compared, in any case, so "*Paper_Space0" and "*PAPER_SPACE"
  // both match.
  return name.size() >= paper.size() && platform::equalsNoCase(name.substr(0, paper.size()), paper);
}

// Null means nothing is kept for the section, so callers test the result before use.
const hostcad::db::Groups* keptOf(const AcDbObject& object, const std::u16string& section) {
  const hostcad::db::ObjectExtras* extras = ObjectAccess::extrasIfAny(object);
  return extras != nullptr ? extras->findUnmodeled(section) : nullptr;
}

}  // namespace

// The binary form carries no codes, so dwgInFields has to read the same values in the same order
// and widths.
Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
  filer->writeHardPointerId(layerId_);
  filer->writeHardPointerId(linetypeId_);
  // An id translation filer gets the ids alone; dwgInFields stops at the same point.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  filer->writeUInt8(static_cast<Adesk::UInt8>(color_.colorMethod()));
  filer->writeUInt16(color_.colorIndex());
  filer->writeUInt32(color_.rgb());
  filer->writeDouble(linetypeScale_);
  filer->writeInt16(static_cast<Adesk::Int16>(lineWeight_));
  filer->writeUInt8(static_cast<Adesk::UInt8>(visibility_));
  // A count is filed even when nothing is kept, because readGroups expects one.
  static const hostcad::db::Groups none;
  const hostcad::db::Groups* kept = keptOf(*this, kEntitySection);
  return hostcad::db::writeGroups(filer, kept != nullptr ? *kept : none);
}

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
  // Both ids go to locals first, so a failed linetype read leaves the entity's layer and linetype
  // as they were.
  AcDbHardPointerId layer;
  AcDbHardPointerId linetype;
  filer->readHardPointerId(&layer);
  if (Acad::ErrorStatus status = filer->readHardPointerId(&linetype); status != Acad::eOk) return status;
  layerId_ = layer;
  linetypeId_ = linetype;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  Adesk::UInt8 method = 0;
  Adesk::UInt16 index = 256;
  Adesk::UInt32 rgb = 0;
  Adesk::Int16 weight = -1;
  Adesk::UInt8 visibility = 0;
  filer->readUInt8(&method);
  filer->readUInt16(&index);
  filer->readUInt32(&rgb);
  filer->readDouble(&linetypeScale_);
  filer->readInt16(&weight);
  if (Acad::ErrorStatus status = filer->readUInt8(&visibility); status != Acad::eOk) return status;
  // Only a true colour needs the rgb value, with its index beside it; otherwise the index alone
  // restores the colour.
  if (method == AcCmColor::kByColor) {
    color_.setTrueColor(rgb, index);
  } else {
    color_.setColorIndex(index);
  }
  lineWeight_ = AcDb::lineWeightFrom(weight);
  visibility_ = visibility != 0 ? AcDb::kInvisible : AcDb::kVisible;
  hostcad::db::Groups kept;
  if (Acad::ErrorStatus status = hostcad::db::readGroups(filer, kept); status != Acad::eOk) return status;
  // An empty list is stored only over an existing one: groups kept earlier must go, but an entity
  // that had none needs no entry.
  if (!kept.empty() || keptOf(*this, kEntitySection) != nullptr)
    ObjectAccess::extras(*this).unmodeledOf(kEntitySection) = std::move(kept);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, u"AcDbEntity");
  if (inPaperSpace(*this)) filer->writeInt16(static_cast<AcDb::DxfCode>(67), 1);
  std::u16string layerName = hostcad::db::recordName(layerId_);
  filer->writeString(AcDb::kDxfLayerName, layerName.empty() ? u"0" : layerName.c_str());
  AcDbDatabase* db = database();
  // ByLayer is left out, and dxfInFields fills it in when the linetype is still null. Without a
  // database there is nothing to compare with, so any linetype that is set is written.
  if (!linetypeId_.isNull() && (db == nullptr || linetypeId_ != db->byLayerLinetype()))
    filer->writeString(AcDb::kDxfLinetypeName, hostcad::db::recordName(linetypeId_).c_str());
  if (!color_.isByLayer()) filer->writeInt16(AcDb::kDxfColor, static_cast<Adesk::Int16>(color_.colorIndex()));
  if (color_.colorMethod() == AcCmColor::kByColor)
    filer->writeInt32(static_cast<AcDb::DxfCode>(420), static_cast<Adesk::Int32>(color_.rgb()));
  if (lineWeight_ != AcDb::kLnWtByLayer)
    filer->writeInt16(AcDb::kDxfLineWeight, static_cast<Adesk::Int16>(lineWeight_));
  if (linetypeScale_ != 1.0) filer->writeDouble(static_cast<AcDb::DxfCode>(48), linetypeScale_);
  if (visibility_ == AcDb::kInvisible) filer->writeInt16(static_cast<AcDb::DxfCode>(60), 1);
  // Kept groups go out before a derived class writes its own marker, otherwise they would be read
  // as part of that class.
  if (const hostcad::db::Groups* kept = keptOf(*this, kEntitySection)) hostcad::db::writeGroups(filer, *kept);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(u"AcDbEntity");
  AcDbDatabase* db = database() != nullptr ? database() : filer->database();
  hostcad::db::Groups kept;
  int index = 256;
  long trueColor = -1;
  hostcad::db::GroupKeeper keeper(filer);
  resbuf item{};
  for (;;) {
    Acad::ErrorStatus status = filer->readResBuf(&item);
    if (status == Acad::eEndOfObject) break;
    if (status != Acad::eOk) return status;
    auto text = [&item]() -> std::u16string_view { return item.resval.rstring != nullptr ? item.resval.rstring : u""; };
    switch (item.restype) {
      case 100:
        // Some writers put the common groups before the marker of their part.
        if (text() == u"AcDbEntity") continue;
        filer->pushBackItem();
        break;
      case 8:
        if (db != nullptr) layerId_ = hostcad::db::findOrAddLayer(*db, text().empty() ? u"0" : text());
        break;
      case 6:
        if (db != nullptr) linetypeId_ = hostcad::db::findOrAddLinetype(*db, text());
        break;
      case 62:
        index = item.resval.rint < 0 ? -item.resval.rint : item.resval.rint;
        break;
      case 420:
        trueColor = item.resval.rlong;
        break;
      case 370:
        lineWeight_ = AcDb::lineWeightFrom(item.resval.rint);
        break;
      case 48:
        linetypeScale_ = item.resval.rreal;
        break;
      case 60:
        visibility_ = item.resval.rint != 0 ? AcDb::kInvisible : AcDb::kVisible;
        break;
      // Paper space and the layout follow from the owner.
      case 67:
      case 410:
        break;
      default:
        keeper.keepLastRead(item, kept);
    }
    if (item.restype == 100) break;
  }
  color_.setColorIndex(static_cast<Adesk::UInt16>(index > 256 ? 256 : index));
  if (trueColor >= 0) color_.setTrueColor(static_cast<Adesk::UInt32>(trueColor), color_.colorIndex());
  if (db != nullptr && layerId_.isNull()) layerId_ = db->layerZero();
  if (db != nullptr && linetypeId_.isNull()) linetypeId_ = db->byLayerLinetype();
  if (!kept.empty()) ObjectAccess::extras(*this).unmodeledOf(kEntitySection) = std::move(kept);
  return filer->filerStatus();
}
