/*
 * Creates a uniquely named temporary folder and deletes it with the object.
 */
#include "scratch_dir.h"

#include <stdlib.h>

#include <vector>

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hostcad-files-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable, terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  root_ = ::mkdtemp(buffer.data());
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code form does not report failures by throwing, which a destructor must not do.
  std::filesystem::remove_all(root_, ignored);
}
