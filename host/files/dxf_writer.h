// Writing a database as AutoCAD 2007 text DXF (AC1021).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "cad/database.h"

namespace hostcad::files {

std::optional<std::string> writeDxfDrawing(AcDbDatabase& database, std::FILE* file);

}  // namespace hostcad::files
