#include "app/recovery_file.h"

#include <iostream>

#include "docs/drawings.h"
#include "files/drawing_files.h"

namespace hostcad::app {

std::string recoveryPathFor(const std::string& drawingPath) {
  if (drawingPath.empty()) return "Drawing1.recover.dwg";
  auto slash = drawingPath.find_last_of('/');
  auto dot = drawingPath.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
    return drawingPath + ".recover";
  return drawingPath.substr(0, dot) + ".recover" + drawingPath.substr(dot);
}

void saveRecoveryFile() {
  auto& drawings = docs::Drawings::instance();
  if (drawings.database() == nullptr || !drawings.hasUnsavedChanges()) return;
  std::string path = recoveryPathFor(drawings.fileName());
  if (auto failure = files::saveDrawing(*drawings.database(), path)) {
    std::cerr << "hostcad: the unsaved changes could not be kept: " << *failure << "\n";
    return;
  }
  std::cerr << "hostcad: the unsaved changes are in " << path << "\n";
}

}  // namespace hostcad::app
