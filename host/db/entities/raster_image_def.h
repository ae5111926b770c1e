// The image definition an image names: the object (an IMAGEDEF, kept as the file gave it)
// that holds the name of the picture's file.
#pragma once

#include <cstdint>
#include <string>

#include "cad/database.h"

namespace hostcad::db {

// The file name the definition of that handle holds, as written (group 1); empty when the
// database has no such object or it names no file.
std::u16string imageDefinitionFile(const AcDbDatabase& database, std::uint64_t definitionHandle);

}  // namespace hostcad::db
