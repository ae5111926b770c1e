// Where the file of an image is looked for, as CAD programs look: the path as the drawing
// wrote it (a relative one from the drawing's folder), then its file name in the drawing's
// folder, then a relative path written with backslashes. Paths written on Windows (backslashes,
// a drive letter) give at least their file name, which may differ in case from the file's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hostcad::gfx {

// The paths to try, first first, without repeats. drawingPath is the drawing's own file (empty
// for a drawing never saved: the current folder stands in for its folder). Empty when the
// written path is empty or holds a NUL.
std::vector<std::string> imageFileCandidates(std::string_view written, const std::string& drawingPath);

// A file in the drawing's folder whose name is the written path's file name in other letter
// cases (the first by name when there are several); empty when there is none.
std::string imageFileInAnyCase(std::string_view written, const std::string& drawingPath);

}  // namespace hostcad::gfx
