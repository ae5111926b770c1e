// Adding an entity the host made to a space of the working drawing.
#pragma once

#include "cad/db_entity.h"

namespace hostcad::editor {

// Gives the entity the drawing's current properties and appends it to the current space;
// null id when there is no drawing or the append fails (the entity is then deleted). The
// entity is closed either way.
AcDbObjectId appendToCurrentSpace(AcDbEntity* entity);
// Appends an entity that already has its properties to the given space.
AcDbObjectId appendToSpace(AcDbObjectId spaceId, AcDbEntity* entity);

}  // namespace hostcad::editor
