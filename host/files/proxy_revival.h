// A proxy record of the DXF form (ACAD_PROXY_ENTITY, ACAD_PROXY_OBJECT) that this host wrote
// for an object whose class was missing holds the object's filed data; once the class is
// registered the object is made again from it.
#pragma once

#include "cad/database.h"
#include "files/dxf_objects.h"

namespace hostcad::files {

// Replaces the proxy in its slot with the object it stands for; the object, or null when the
// class is not registered or the data does not read. A proxy that stays takes the class the
// record names and the record's data, as a proxy read from a binary drawing has them, when the
// record is in the form this host writes: so the class and data survive every later save.
AcDbObject* reviveProxyRecord(AcDbDatabase& database, AcDbObject& proxy, const ClassLookup& classes);

}  // namespace hostcad::files
