// Records by name, as entities refer to layers, linetypes and text styles in files and in
// their setters. Names compare without regard to case.
#pragma once

#include <string>
#include <string_view>

#include "cad/database.h"

namespace hostcad::db {

AcDbObjectId findRecord(AcDbObjectId table, std::u16string_view name);
// The record, made with default values when the table has none of that name.
AcDbObjectId findOrAddLayer(AcDbDatabase& database, std::u16string_view name);
AcDbObjectId findOrAddLinetype(AcDbDatabase& database, std::u16string_view name);
AcDbObjectId findOrAddTextStyle(AcDbDatabase& database, std::u16string_view name);
// The name of a symbol table record; empty for anything else.
std::u16string recordName(AcDbObjectId record);

}  // namespace hostcad::db
