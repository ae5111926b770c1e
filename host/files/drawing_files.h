// Opening and saving whole drawings. The format of a save follows the name: ".dxf" is DXF,
// anything else the host's binary form; an open looks at the file's first bytes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cad/database.h"

namespace hostcad::files {

enum class DrawingFormat { Binary, Dxf };

DrawingFormat formatForName(const std::string& path);

// The drawing in a new database, or null with a message that names the file and the reason.
std::unique_ptr<AcDbDatabase> openDrawing(const std::string& path, std::string& error);
// Saves atomically; a message that names the file and the reason when it fails. A successful
// save marks the drawing as saved.
std::optional<std::string> saveDrawing(AcDbDatabase& database, const std::string& path);
std::optional<std::string> saveDrawing(AcDbDatabase& database, const std::string& path, DrawingFormat format);

}  // namespace hostcad::files
