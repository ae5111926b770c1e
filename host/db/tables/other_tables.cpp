/*
 * Defines the view, UCS and dimension style tables and their records, which have no modelled
 * fields of their own in these filing methods. Each record lets the base class file first, then
 * passes the remaining data through the kept groups under its own subclass name. In DXF the shared
 * record-part helpers add the marker, name and flags. The three sets follow the same pattern, so a
 * change to the filing order of one usually belongs in the others too.
 */
#include "cad/db_other_tables.h"

#include "db/db_class.h"
#include "db/field_table.h"
#include "db/tables/record_part.h"

namespace {

// Each name is both the DXF marker and the key of the kept groups, so a record must read and write
// with the same one.
const std::u16string kAcDbViewTableSubclass = u"AcDbViewTableRecord";
const std::u16string kAcDbUCSTableSubclass = u"AcDbUCSTableRecord";
const std::u16string kAcDbDimStyleTableSubclass = u"AcDbDimStyleTableRecord";

}  // namespace

// The host keeps these records whole: name and flags, and every other group as it came.
HOSTCAD_DEFINE_DB_MEMBERS(AcDbViewTableRecord, AcDbSymbolTableRecord, ACRX_T("VIEW"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbViewTable, AcDbSymbolTable, nullptr)

AcDbViewTableRecord::AcDbViewTableRecord() = default;
AcDbViewTableRecord::~AcDbViewTableRecord() = default;

// Relies on the base class for the common data and adds the kept groups after it; dwgInFields
// reads in the same order.
Acad::ErrorStatus AcDbViewTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) return status;
  // Id translation stops before the kept groups, and the reader must stop here too or the two
  // would fall out of step.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::writeKept(filer, *this, kAcDbViewTableSubclass);
}

Acad::ErrorStatus AcDbViewTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  // Puts the data back under the key that both writers use, so a view read from one format can be
  // filed again.
  return hostcad::db::readKept(filer, *this, kAcDbViewTableSubclass);
}

Acad::ErrorStatus AcDbViewTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfOutFields(filer); status != Acad::eOk) return status;
  // Without a field callback, the part consists of marker, name and flags followed by the kept
  // groups.
  return hostcad::db::writeRecordPart(filer, *this, kAcDbViewTableSubclass);
}

Acad::ErrorStatus AcDbViewTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfInFields(filer); status != Acad::eOk) return status;
  // With no callback to claim them, groups other than name and flags are left for the kept groups.
  return hostcad::db::readRecordPart(filer, *this, kAcDbViewTableSubclass);
}

AcDbViewTable::AcDbViewTable() = default;
AcDbViewTable::~AcDbViewTable() = default;
// Makes add accept view records and refuse other record kinds with eNotThatKindOfClass.
AcRxClass* AcDbViewTable::recordClass() const { return AcDbViewTableRecord::desc(); }
HOSTCAD_DEFINE_DB_MEMBERS(AcDbUCSTableRecord, AcDbSymbolTableRecord, ACRX_T("UCS"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbUCSTable, AcDbSymbolTable, nullptr)

AcDbUCSTableRecord::AcDbUCSTableRecord() = default;
AcDbUCSTableRecord::~AcDbUCSTableRecord() = default;

// A base class error ends the filing before any UCS data is written.
Acad::ErrorStatus AcDbUCSTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::writeKept(filer, *this, kAcDbUCSTableSubclass);
}

// Mirrors dwgOutFields, including the early return for id translation.
Acad::ErrorStatus AcDbUCSTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::readKept(filer, *this, kAcDbUCSTableSubclass);
}

// The base class writes first because the record part, with its own subclass marker, follows the
// base class's data.
Acad::ErrorStatus AcDbUCSTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfOutFields(filer); status != Acad::eOk) return status;
  return hostcad::db::writeRecordPart(filer, *this, kAcDbUCSTableSubclass);
}

// The base class must consume its groups before the filer is moved on to the UCS marker.
Acad::ErrorStatus AcDbUCSTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfInFields(filer); status != Acad::eOk) return status;
  return hostcad::db::readRecordPart(filer, *this, kAcDbUCSTableSubclass);
}

AcDbUCSTable::AcDbUCSTable() = default;
AcDbUCSTable::~AcDbUCSTable() = default;
// Limits the table to UCS records when add checks the class.
AcRxClass* AcDbUCSTable::recordClass() const { return AcDbUCSTableRecord::desc(); }
HOSTCAD_DEFINE_DB_MEMBERS(AcDbDimStyleTableRecord, AcDbSymbolTableRecord, ACRX_T("DIMSTYLE"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbDimStyleTable, AcDbSymbolTable, nullptr)

AcDbDimStyleTableRecord::AcDbDimStyleTableRecord() = default;
AcDbDimStyleTableRecord::~AcDbDimStyleTableRecord() = default;

// Dimension settings are not filed as separate fields here; they travel in the kept groups.
Acad::ErrorStatus AcDbDimStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::writeKept(filer, *this, kAcDbDimStyleTableSubclass);
}

// Restores those settings as kept groups, without interpreting them.
Acad::ErrorStatus AcDbDimStyleTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  return hostcad::db::readKept(filer, *this, kAcDbDimStyleTableSubclass);
}

// A setting reaches the DXF output through the kept groups, so one that is absent there is not
// written.
Acad::ErrorStatus AcDbDimStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfOutFields(filer); status != Acad::eOk) return status;
  return hostcad::db::writeRecordPart(filer, *this, kAcDbDimStyleTableSubclass);
}

// Name and flags are taken into the record, and the remaining groups of the part stay as they
// came.
Acad::ErrorStatus AcDbDimStyleTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfInFields(filer); status != Acad::eOk) return status;
  return hostcad::db::readRecordPart(filer, *this, kAcDbDimStyleTableSubclass);
}

AcDbDimStyleTable::AcDbDimStyleTable() = default;
AcDbDimStyleTable::~AcDbDimStyleTable() = default;
// Limits the table to dimension style records when add checks the class.
AcRxClass* AcDbDimStyleTable::recordClass() const { return AcDbDimStyleTableRecord::desc(); }
