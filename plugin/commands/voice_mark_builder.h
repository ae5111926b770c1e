// Building a voice mark from a recording and putting it into the drawing.
#pragma once

#include "cad/db_object_id.h"
#include "cad/geometry.h"
#include "gui/cstring.h"

// A mark at the point (world coordinates) with the icon height, the whole WAV file and the
// remark, appended to the current space; its id, or null when it could not be appended.
// seconds is the record dialog's count plus one (0 when it counted none); a mark whose audio
// holds less sound than the count claims the length of its sound instead.
AcDbObjectId createVoiceMark(const AcGePoint3d& point, double iconHeight, const CString& wavePath,
                             const CString& remark, int seconds);
