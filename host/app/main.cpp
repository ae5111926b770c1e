#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "os/reg_tool.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::vector<std::string> args(argv + 1, argv + argc);
  // `hostcad reg ...` reads and changes settings without starting a session.
  if (!args.empty() && args[0] == "reg") return platform::runRegTool({args.begin() + 1, args.end()}, std::cout, std::cerr);

  std::string error;
  auto options = hostcad::app::parseOptions(args, error);
  if (!options) {
    std::cerr << "hostcad: " << error << "\n" << hostcad::app::usageText();
    return 2;
  }
  if (options->help) {
    std::cout << hostcad::app::usageText();
    return 0;
  }
  if (options->version) {
    std::cout << "hostcad 0.1 (release " << options->releaseMajor << " interface)\n";
    return 0;
  }
  return hostcad::app::runSession(*options);
}
