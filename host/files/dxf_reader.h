// Reading DXF of any common version (R12 to R2018), text or binary, into a new database.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "cad/database.h"

namespace hostcad::files {

// Null, with a message that says what is wrong and where, when the file is damaged.
std::unique_ptr<AcDbDatabase> readDxfDrawing(std::FILE* file, std::uint64_t size, std::string& error);

}  // namespace hostcad::files
