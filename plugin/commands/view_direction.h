// The view queries behind a new voice mark's text direction.
#pragma once

#include "cad/database.h"
#include "cad/geometry.h"

// The view direction of the database's active viewport record. False only without a database;
// when the table or the record cannot be read the direction is left as it was, and the result
// is still true.
bool readActiveViewDirection(AcDbDatabase* database, AcGeVector3d& direction);
// (0,0,1) in paper space; otherwise the normalised view direction of the working database.
AcGeVector3d getViewDirection();
// The direction that runs to the right of the picture: the x axis of the view's object
// coordinate system turned by minus the view twist, in world coordinates; (1,0,0) in paper
// space, and when the view direction is unknown (zero).
AcGeVector3d iconTextDirection();
