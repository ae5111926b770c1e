/*
 * Defines the table of registered application names and its record. The record has no fields
 * beyond name and flags, so its filing methods call the base class and then pass on the kept
 * groups.
 */
#include "cad/db_regapp_table.h"

#include "db/db_class.h"
#include "db/field_table.h"
#include "db/tables/record_part.h"

namespace {

// Marks the part in DXF and keys the kept groups, so the four filing methods must share it.
const std::u16string kSubclass = u"AcDbRegAppTableRecord";

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbRegAppTableRecord, AcDbSymbolTableRecord, ACRX_T("APPID"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbRegAppTable, AcDbSymbolTable, nullptr)

AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;
AcDbRegAppTableRecord::~AcDbRegAppTableRecord() = default;

Acad::ErrorStatus AcDbRegAppTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) return status;
  // The kept groups are left out of id translation, here and in dwgInFields alike.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbRegAppTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbRegAppTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfOutFields(filer); status != Acad::eOk) return status;
  // No callback is needed, since the helper itself files the name and flags.
  return hostcad::db::writeRecordPart(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbRegAppTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfInFields(filer); status != Acad::eOk) return status;
  return hostcad::db::readRecordPart(filer, *this, kSubclass);
}

AcDbRegAppTable::AcDbRegAppTable() = default;
AcDbRegAppTable::~AcDbRegAppTable() = default;
// Lets add refuse records that are not application names.
AcRxClass* AcDbRegAppTable::recordClass() const { return AcDbRegAppTableRecord::desc(); }
