// The host's own runtime classes, registered before any module can name them as a parent.
#pragma once

namespace hostcad::db {

void registerHostClasses();

}  // namespace hostcad::db
