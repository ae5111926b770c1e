// Object snap: a point given near an entity is moved onto the entity's snap point (its end,
// middle, centre, node, quadrant, insertion point, the foot of a perpendicular or a tangent,
// or the nearest point on it). OSMODE holds the running modes (bit 16384 turns them off);
// typing a mode's name ("end", "mid", "cen", "nod", "qua", "ins", "per", "tan", "nea", "non")
// before a point snaps that one point. Entities are searched within APERTURE pixels of the point.
// Running snap applies to typed coordinates only when OSNAPCOORD is 0: scripts and the
// keyboard give exact coordinates.
#pragma once

#include <optional>
#include <string>

#include "cad/geometry.h"

namespace hostcad::editor {

// The OSMODE bits of a typed override; 0 for "non", none for text that is no override.
std::optional<int> snapOverride(const std::string& text);

// The running modes (OSMODE unless its off bit is set), which a pointed point snaps with.
int runningModes();

// The snap point nearest to the world point among the modes' points of the entities near it.
std::optional<AcGePoint3d> snapTo(const AcGePoint3d& world, int modes, const AcGePoint3d& lastWorld);

enum class PointRead { Point, NotAPoint, Cancelled };

// Reads a point answer in the current UCS: coordinates, or an override followed by the point
// it applies to (asked for with "of "); result is in the UCS too.
PointRead readPointAnswer(const std::string& text, const AcGePoint3d& lastUcs, AcGePoint3d& result);

}  // namespace hostcad::editor
