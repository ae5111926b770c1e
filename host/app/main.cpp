#include <langinfo.h>

#include <clocale>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "os/reg_tool.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // hostcad prints UTF-8 whatever the locale says; what is typed at the terminal is read as
  // UTF-8 too, so that a Chinese name typed there reaches the drawing whole.
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
  std::vector<std::string> args(argv + 1, argv + argc);
  // `hostcad reg ...` reads and changes settings without starting a session.
  if (!args.empty() && args[0] == "reg")
    return platform::runRegTool({args.begin() + 1, args.end()}, std::cout, std::cerr);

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
