// What an object owns below it: its extension dictionary and, for a dictionary, the entries
// whose owner it is, and so on down. Owned objects go with their owner: erased and unerased
// with it, and copied for a copy of it, so that two objects never share one.
#pragma once

#include "cad/db_object.h"

namespace hostcad::db {

// Erases (or unerases) what the object owns, after the object itself.
void eraseOwnedObjects(const AcDbObject& object, bool erasing);

// Gives a copy that has just joined a database (and is open for write) copies of what its
// original owns, in place of the original's own. An owned object that cannot be copied is
// left out of the copy rather than shared with the original.
void copyOwnedObjects(AcDbObject& copy);

}  // namespace hostcad::db
