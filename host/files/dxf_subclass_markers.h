// Records of DXF files before R13 carry no subclass markers (group 100); the host's classes
// read records that have them. These put the markers in where they belong.
#pragma once

#include <string_view>

#include "db/group.h"

namespace hostcad::files {

enum class RecordKind { Entity, TableRecord, Other };

// Adds the markers to a record of the type that has none (after its handle and owner).
void addSubclassMarkers(std::string_view type, RecordKind kind, db::Groups& groups);

}  // namespace hostcad::files
