/*
 * Files the DXF part that symbol table records share: marker, name and flags, then the class's own
 * fields and last the kept groups.
 */
#include "db/tables/record_part.h"

#include "db/field_table.h"

namespace hostcad::db {

Acad::ErrorStatus writeRecordPart(AcDbDxfFiler* filer, const AcDbSymbolTableRecord& record,
                                  const std::u16string& marker, const std::function<void()>& fields) {
  filer->writeString(AcDb::kDxfSubclass, marker.c_str());
  filer->writeString(static_cast<AcDb::DxfCode>(2), record.name());
  filer->writeInt16(AcDb::kDxfInt16, record.flags());
  // The callback is optional, and calling an empty std::function would throw.
  if (fields) fields();
  return writeKept(filer, record, marker);
}

Acad::ErrorStatus readRecordPart(AcDbDxfFiler* filer, AcDbSymbolTableRecord& record, const std::u16string& marker,
                                 const std::function<bool(const resbuf&)>& take) {
  // Moves to this class's marker before any group is read.
  filer->atSubclassData(marker.c_str());
  return readDxfPart(filer, record, marker, true, [&](const resbuf& item) {
    if (item.restype == 2) {
      ObjectAccess::setName(record, item.resval.rstring != nullptr ? item.resval.rstring : u"");
      return true;
    }
    if (item.restype == 70) {
      record.setFlags(item.resval.rint);
      return true;
    }
    // Without a callback the group is refused, which leaves it to be kept.
    return take && take(item);
  });
}

}  // namespace hostcad::db
