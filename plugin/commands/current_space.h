// Putting a newly built entity into the space of the drawing where new entities go.
#pragma once

#include "cad/database.h"
#include "cad/db_block_table.h"

// The block table record of the database's current space, opened in the mode; null when there
// is no database or the record cannot be opened (erased, or not a block table record). The
// caller closes it.
AcDbBlockTableRecord* openCurrentSpace(AcDb::OpenMode mode, AcDbDatabase* database);

// Takes the entity over: on success it belongs to the database, is closed, and id and handle
// name it; on failure it is deleted and the handle is zero.
bool appendToCurrentSpace(AcDbDatabase* database, AcDbEntity* entity, AcDbObjectId& id, AcDbHandle& handle);
