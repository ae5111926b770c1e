// Points and numbers as people type them at a prompt.
#pragma once

#include <optional>
#include <string_view>

#include "cad/geometry.h"

namespace hostcad::editor {

std::optional<double> parseReal(std::string_view text);
std::optional<int> parseInteger(std::string_view text);
// "x,y[,z]" absolute, "@dx,dy[,dz]" relative to last, "@dist<angle" polar (degrees),
// all in the coordinate system the caller works in; "@" alone is the last point.
std::optional<AcGePoint3d> parsePoint(std::string_view text, const AcGePoint3d& last);

}  // namespace hostcad::editor
