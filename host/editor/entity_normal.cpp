/*
 * Opens the entity for reading and tries the planar types in turn to find its normal.
 */
#include "editor/entity_normal.h"

#include "cad/db_arc.h"
#include "cad/db_circle.h"
#include "cad/db_polyline.h"
#include "cad/db_text.h"
#include "editor/open_object.h"

namespace hostcad::editor {

bool entityNormal(AcDbObjectId id, AcGeVector3d& normal) {
  OpenObject<AcDbEntity> entity(id, AcDb::kForRead);
  if (!entity) return false;
  // Set before the casts, so an entity of another type still succeeds, with the world's Z axis.
  normal = AcGeVector3d::kZAxis;
  if (auto* circle = AcDbCircle::cast(entity.get())) normal = circle->normal();
  else if (auto* arc = AcDbArc::cast(entity.get())) normal = arc->normal();
  else if (auto* polyline = AcDbPolyline::cast(entity.get())) normal = polyline->normal();
  else if (auto* text = AcDbText::cast(entity.get())) normal = text->normal();
  return true;
}

}  // namespace hostcad::editor
