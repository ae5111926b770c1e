// Saving without ever destroying the previous file: the drawing is written to a temporary
// file in the same folder, flushed to the disk, and renamed over the old one.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace hostcad::files {

// write gets the open temporary file and answers a message when it failed. On any failure
// the temporary file is removed and the previous file is untouched.
std::optional<std::string> writeAtomically(const std::string& path,
                                           const std::function<std::optional<std::string>(std::FILE*)>& write);

}  // namespace hostcad::files
