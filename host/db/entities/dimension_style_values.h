// The value of a dimension variable for an annotation: the entity's own override (kept in its
// extended data), else its dimension style's, else the fallback.
#pragma once

#include <string>

#include "cad/db_object.h"

namespace hostcad::db {

double dimensionVariable(const AcDbObject& entity, const std::u16string& styleName, int code, double fallback);

}  // namespace hostcad::db
