// Where the file of an image is looked for, as CAD programs look: the path as the drawing
// wrote it, then its file name in the drawing's folder, then the path taken relative to that
// folder. Paths written on Windows (backslashes, a drive letter) are understood too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hostcad::gfx {

// The paths to try, first first, without repeats. drawingPath is the drawing's own file (empty
// for a drawing never saved: the current folder stands in for its folder). Empty when the
// written path is empty or holds a NUL.
std::vector<std::string> imageFileCandidates(std::string_view written, const std::string& drawingPath);

}  // namespace hostcad::gfx
