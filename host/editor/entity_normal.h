// The normal that fixes an entity's object coordinate system. Planar entities that keep their
// points in their own plane (circles, arcs, light polylines, texts) have one; the others keep
// world coordinates, so their system is the world's.
#pragma once

#include "cad/db_object_id.h"
#include "cad/geometry.h"

namespace hostcad::editor {

// False when the entity cannot be opened.
bool entityNormal(AcDbObjectId id, AcGeVector3d& normal);

}  // namespace hostcad::editor
