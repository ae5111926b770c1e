// hostcad-rc SCRIPT.rc OUTPUT.cpp: compiles a module's resource script into a source file of
// the module.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "rc/rc_lexer.h"
#include "rc/rc_output.h"
#include "rc/rc_parser.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: hostcad-rc SCRIPT.rc OUTPUT.cpp\n";
    // Status 2 means wrong usage; a script or file error gives 1.
    return 2;
  }
  try {
    auto resources = rc::compileScript(argv[1]);
    std::string temporary = std::string(argv[2]) + ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary);
      rc::writeResourceSource(resources, std::filesystem::path(argv[1]).filename().string(), out);
      // Stream errors stick, so this one test also catches a failed open or an earlier failed
      // write.
      if (!out.flush()) {
        std::cerr << "hostcad-rc: cannot write " << temporary << "\n";
        return 1;
      }
    }
    // The stream was closed when its block ended, so the file is complete before it takes the
    // output's name, and a failed run leaves the previous output in place.
    std::filesystem::rename(temporary, argv[2]);
  } catch (const rc::ScriptError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const std::filesystem::filesystem_error& e) {
    std::cerr << "hostcad-rc: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
