// The graphics a drawing file keeps with an object, so that it still shows where its class is
// missing: a proxy's own, or what an entity of a module's class draws now.
#pragma once

#include <vector>

#include "cad/db_object.h"

namespace hostcad::files {

std::vector<unsigned char> keptGraphics(AcDbObject& object);
// What the entity draws, as the byte form of its display list.
std::vector<unsigned char> recordGraphics(AcDbObject& object);

}  // namespace hostcad::files
