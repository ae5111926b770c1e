// The part of a symbol table record that its own table's class files: the subclass marker,
// the name (2) and flags (70), then the class's own fields and what the host keeps for it.
#pragma once

#include <functional>
#include <string>

#include "cad/db_symbol_table.h"
#include "cad/dxf_filer.h"

namespace hostcad::db {

Acad::ErrorStatus writeRecordPart(AcDbDxfFiler* filer, const AcDbSymbolTableRecord& record,
                                  const std::u16string& marker, const std::function<void()>& fields = {});
// take gets every group besides name and flags; what it refuses is kept.
Acad::ErrorStatus readRecordPart(AcDbDxfFiler* filer, AcDbSymbolTableRecord& record, const std::u16string& marker,
                                 const std::function<bool(const resbuf&)>& take = {});

}  // namespace hostcad::db
