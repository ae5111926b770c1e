// A point given with the pointer, as the text a person would type for it: coordinates in the
// current UCS, written so that reading them back gives the same numbers.
#pragma once

#include <string>

#include "cad/geometry.h"

namespace hostcad::desktop {

std::string pointAnswer(const AcGePoint3d& ucsPoint);

}  // namespace hostcad::desktop
