// Opening and saving whole drawings. The format of a save follows the name: ".dxf" is DXF,
// anything else the host's binary form; an open looks at the file's first bytes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/database.h"

namespace hostcad::files {

enum class DrawingFormat { Binary, Dxf };

DrawingFormat formatForName(const std::string& path);

// The drawing in a new database, or null with a message that names the file and the reason.
std::unique_ptr<AcDbDatabase> openDrawing(const std::string& path, std::string& error);
// Saves atomically; a message that names the file and the reason when it fails. A successful
// save marks the drawing as saved, and removes the temporary files earlier saves of the same file
// left unfinished; their names go to leftovers when it is given.
std::optional<std::string> saveDrawing(AcDbDatabase& database, const std::string& path,
                                       std::vector<std::string>* leftovers = nullptr);
std::optional<std::string> saveDrawing(AcDbDatabase& database, const std::string& path, DrawingFormat format,
                                       std::vector<std::string>* leftovers = nullptr);

}  // namespace hostcad::files
