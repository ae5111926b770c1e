/*
 * Keeps the name and flags shared by symbol table records and moves them through the DWG and DXF
 * filers. Derived records such as text styles and viewports call these filing methods first and
 * then handle their own fields, so the data lies base part first. Each level ends by handing the
 * filer to the kept-data helpers under its own subclass name. Renaming looks through the owning
 * table for a clash; reading from a filer assigns the fields directly.
 */
#include <cstring>

#include "cad/db_symbol_table.h"
#include "cad/heap.h"
#include "db/field_table.h"
#include "db/peek.h"
#include "rx/class_members.h"
#include "text/utf.h"

namespace {

// Serves both as the subclass marker in DXF and as the key under which the kept data of this level
// is filed.
const std::u16string kSubclass = u"AcDbSymbolTableRecord";

}  // namespace

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

HOSTCAD_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
  assertReadEnabled();
  // Points into the record's own string, so the pointer goes stale once the name changes or the
  // record is destroyed. The overload below gives a copy instead.
  name = name_.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const {
  assertReadEnabled();
  name = static_cast<ACHAR*>(acdbAlloc((name_.size() + 1) * sizeof(ACHAR)));
  if (name == nullptr) return Acad::eOutOfMemory;
  // The extra character is the terminator: a name of 5 characters takes 6 ACHARs. The buffer
  // belongs to the caller.
  std::memcpy(name, name_.c_str(), (name_.size() + 1) * sizeof(ACHAR));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
  if (name == nullptr || name[0] == 0) return Acad::eInvalidSymbolTableName;
  // The duplicate check runs only when the owner id leads to a table, so a record outside a table
  // can take a name that is used elsewhere.
  if (auto* table = hostcad::db::peek<AcDbSymbolTable>(ownerId())) {
    for (AcDbObjectId other : table->recordIds()) {
      auto* record = hostcad::db::peekLive<AcDbSymbolTableRecord>(other);
      // Skipping the record itself lets a name change only in case, such as "walls" to "WALLS",
      // which would otherwise clash with its own old name.
      if (record != nullptr && record != this && platform::equalsNoCase(record->name(), name))
        return Acad::eDuplicateRecordName;
    }
  }
  assertWriteEnabled();
  name_ = name;
  return Acad::eOk;
}

void AcDbSymbolTableRecord::setFlags(Adesk::Int16 flags) {
  assertWriteEnabled();
  flags_ = flags;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
  // An id translation pass is concerned with object ids; the name and flags hold none, so it stops
  // after the base class part.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  filer->writeString(name_.c_str());
  filer->writeInt16(flags_);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  // The reads must follow the order of the writes in dwgOutFields, because the values carry no
  // tags that could tell them apart.
  hostcad::db::readWide(filer, name_);
  if (Acad::ErrorStatus status = filer->readInt16(&flags_); status != Acad::eOk) return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  return hostcad::db::readDxfPart(filer, *this, kSubclass, false, [this](const resbuf& item) {
    // A null string becomes an empty name here. Returning false for other codes tells readDxfPart
    // that the group is not one of this level's fields.
    if (item.restype == 2) name_ = item.resval.rstring != nullptr ? item.resval.rstring : u"";
    else if (item.restype == 70) flags_ = item.resval.rint;
    else return false;
    return true;
  });
}
