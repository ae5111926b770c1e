// Reads a resource script: DIALOG and DIALOGEX templates, BITMAP and ICON lines naming files
// beside the script, LANGUAGE, and #include / #define for symbolic ids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct CompiledResource {
  std::uint16_t type = 0;
  std::uint16_t id = 0;
  std::uint16_t language = 0;
  std::vector<unsigned char> data;
};

// Throws ScriptError naming the file and line of the first mistake.
std::vector<CompiledResource> compileScript(const std::string& scriptPath);

}  // namespace rc
