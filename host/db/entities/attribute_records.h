// The attributes an insert keeps as the records that followed it in a file (ATTRIB ... SEQEND):
// drawn as text, and moved with the insert, without modelling them as entities of their own.
#pragma once

#include "cad/database.h"
#include "db/group.h"

class AcGiWorldDraw;

namespace hostcad::db {

// Draws the text of every attribute record that is not flagged invisible.
void drawAttributeRecords(const Groups& records, AcDbDatabase* database, AcGiWorldDraw* mode);
// Rewrites the points, heights, angles and normals of the attribute records for a transform
// that keeps shapes (uniform scale, rotation, mirror, move).
void transformAttributeRecords(Groups& records, const AcGeMatrix3d& xform);

}  // namespace hostcad::db
