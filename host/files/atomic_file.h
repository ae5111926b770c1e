// Saving without ever destroying the previous file: the drawing is written to a temporary
// file in the same folder, flushed to the disk, and renamed over the old one.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hostcad::files {

// write gets the open temporary file and answers a message when it failed. On any failure
// the temporary file is removed and the previous file is untouched. A path that is a symbolic
// link saves to the file its chain of links ends at: that file is replaced, the link stays. The
// target keeps its permission bits (a hard link to it is split). The temporary file is
// hidden beside the target and named for it (".NAME.hostcad-save.XXXXXX"); after a save that
// succeeded, such files that earlier saves of the same target left (a save killed midway) are
// removed, and their names go to leftovers when it is given.
std::optional<std::string> writeAtomically(const std::string& path,
                                           const std::function<std::optional<std::string>(std::FILE*)>& write,
                                           std::vector<std::string>* leftovers = nullptr);

}  // namespace hostcad::files
