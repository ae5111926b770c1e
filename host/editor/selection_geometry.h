// Which entities a pick, a window or a crossing catches. Everything is judged in the plane of
// the picture (display coordinates of the current view): an entity's extents, projected
// there, must lie inside a window, meet a crossing, or meet the pick box around a pick.
#pragma once

#include <optional>

#include "cad/database.h"
#include "cad/result_buffer.h"
#include "editor/selection_sets.h"

namespace hostcad::editor {

// The entities of the database's current space, not erased, in drawing order, that pass the
// filter.
Selection currentSpaceEntities(AcDbDatabase* database, const resbuf* filter);
// The same for model space and every layout's paper space.
Selection drawingEntities(AcDbDatabase* database, const resbuf* filter);

enum class WindowKind { Inside, Crossing };

// Corners are world points.
Selection entitiesInWindow(const Selection& candidates, const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                           WindowKind kind);
// The entities whose extents meet the square of halfSize drawing units each side of the point.
Selection entitiesNear(const Selection& candidates, const AcGePoint3d& point, double halfSize);
// The entity nearest to the world point among those whose extents meet the pick box (PICKBOX
// pixels each side); of equally near ones, the one drawn last.
std::optional<AcDbObjectId> entityAtPick(const Selection& candidates, const AcGePoint3d& point);

}  // namespace hostcad::editor
