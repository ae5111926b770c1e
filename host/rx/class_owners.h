// Which module registered each runtime class. A class belongs to the module that made it; no
// other module may take it over or delete it, and it goes when its module goes.
#pragma once

class AcRxClass;

namespace hostcad::rx {

// The application id of the module that registered the class, null for the host's own.
const void* classOwner(const AcRxClass* cls);
// Deletes the classes the module registered and left behind: their constructors and virtual
// functions live in the module's image, which is about to be unmapped.
void deleteClassesOf(const void* appId);

}  // namespace hostcad::rx
