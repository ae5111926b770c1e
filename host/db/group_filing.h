// Groups through a binary filer: a count, then each group's code and its UTF-8 text.
#pragma once

#include "cad/dwg_filer.h"
#include "db/group.h"

namespace hostcad::db {

// What a drawing file's groups must keep to. An object's groups came from DXF through a reader
// that took each by the kind of its code; header variables and kept sections came as text lines.
enum class GroupCheck { Kinds, Lines };

Acad::ErrorStatus writeGroups(AcDbDwgFiler* filer, const Groups& groups);
// Stops at the first failure; a count or length larger than the data fails when the data
// runs out, never allocating ahead of what was read. From a drawing file, a group that could
// not stand in a DXF file as it is (no such code, a line break, with Kinds a value not of its
// code's kind) fails with eInvalidDxfCode.
Acad::ErrorStatus readGroups(AcDbDwgFiler* filer, Groups& groups, GroupCheck check = GroupCheck::Kinds);
Acad::ErrorStatus writeUtf8(AcDbDwgFiler* filer, const std::string& text);
Acad::ErrorStatus readUtf8(AcDbDwgFiler* filer, std::string& text);
// A wide string, as writeString files it, into a string the caller keeps.
Acad::ErrorStatus readWide(AcDbDwgFiler* filer, std::u16string& text);

}  // namespace hostcad::db
