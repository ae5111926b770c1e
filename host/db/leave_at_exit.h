// A drawing open when the process ends need not be taken apart object by object: the system
// takes its memory back at once, which for a large drawing is much faster.
#pragma once

#include <memory>

#include "cad/database.h"

namespace hostcad::db {

// Takes the database out of the live ones (modules that unload after this no longer see it, and
// undo forgets it) and keeps it, never destroyed, until the process ends. Only for the end of the
// process: nothing of the database may be used again.
void leaveForExit(std::unique_ptr<AcDbDatabase> database);

}  // namespace hostcad::db
