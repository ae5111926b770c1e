// When the desktop goes away under a session (the display connection is lost), the open
// drawing's unsaved changes are written to a recovery file beside it, and standard error says
// where: NAME.recover.EXT beside NAME.EXT, or Drawing1.recover.dwg in the working folder for a
// drawing never saved.
#pragma once

#include <string>

namespace hostcad::app {

std::string recoveryPathFor(const std::string& drawingPath);
void saveRecoveryFile();

}  // namespace hostcad::app
