#include "db/block_markers.h"

#include "cad/db_block_table.h"
#include "db/db_class.h"
#include "db/field_table.h"
#include "db/object_access.h"
#include "db/peek.h"

namespace {

const std::u16string kBeginSubclass = u"AcDbBlockBegin";
const std::u16string kEndSubclass = u"AcDbBlockEnd";

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbBlockBegin, AcDbEntity, ACRX_T("BLOCK"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbBlockEnd, AcDbEntity, ACRX_T("ENDBLK"))

AcDbBlockBegin::AcDbBlockBegin() = default;
AcDbBlockBegin::~AcDbBlockBegin() = default;
AcDbBlockEnd::AcDbBlockEnd() = default;
AcDbBlockEnd::~AcDbBlockEnd() = default;

Acad::ErrorStatus AcDbBlockBegin::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  // The kept data is left out for this kind of filer. dwgInFields tests for the same kind, so both
  // sides agree on where the object's data ends.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::writeKept(filer, *this, kBeginSubclass);
}

Acad::ErrorStatus AcDbBlockBegin::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::readKept(filer, *this, kBeginSubclass);
}

Acad::ErrorStatus AcDbBlockBegin::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kBeginSubclass.c_str());
  // When no owning record is found, the groups for name, flags, base point and description are
  // left out, and the marker still gets its subclass line and kept data.
  if (auto* block = hostcad::db::peek<AcDbBlockTableRecord>(ownerId())) {
    filer->writeString(static_cast<AcDb::DxfCode>(2), block->name());
    filer->writeInt16(AcDb::kDxfInt16, block->flags());
    filer->writePoint3d(AcDb::kDxfXCoord, block->origin());
    filer->writeString(AcDb::kDxfXTextString, block->name());
    if (block->comments()[0] != 0) filer->writeString(static_cast<AcDb::DxfCode>(4), block->comments());
  }
  return hostcad::db::writeKept(filer, *this, kBeginSubclass);
}

Acad::ErrorStatus AcDbBlockBegin::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kBeginSubclass.c_str());
  auto* block = hostcad::db::peek<AcDbBlockTableRecord>(ownerId());
  return hostcad::db::readDxfPart(filer, *this, kBeginSubclass, true, [&](const resbuf& item) {
    if (block == nullptr) return false;
    const ACHAR* text = item.resval.rstring != nullptr ? item.resval.rstring : u"";
    switch (item.restype) {
      // The name is the record's already; the second copy (3) and an empty path (1) follow it.
      case 2:
      case 3:
        return true;
      case 1:
        return text[0] == 0;
      case 70:
        hostcad::db::ObjectAccess::setFlags(*block, item.resval.rint);
        return true;
      case 10:
        hostcad::db::ObjectAccess::setOrigin(*block,
                                             {item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]});
        return true;
      case 4:
        hostcad::db::ObjectAccess::setComments(*block, text);
        return true;
      default:
        return false;
    }
  });
}

Acad::ErrorStatus AcDbBlockEnd::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::writeKept(filer, *this, kEndSubclass);
}

Acad::ErrorStatus AcDbBlockEnd::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::readKept(filer, *this, kEndSubclass);
}

Acad::ErrorStatus AcDbBlockEnd::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kEndSubclass.c_str());
  return hostcad::db::writeKept(filer, *this, kEndSubclass);
}

Acad::ErrorStatus AcDbBlockEnd::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kEndSubclass.c_str());
  // ENDBLK has no groups that belong to the block record, so no handler is given for them.
  return hostcad::db::readDxfPart(filer, *this, kEndSubclass, true, {});
}
