#include "app/desktop_start.h"

#include <iostream>

#include "app/recovery_file.h"
#include "ui/desktop/desktop.h"

namespace hostcad::app {

bool openDesktopIfWanted(const Options& options, std::string& error) {
  bool wanted = options.desktop || (!options.terminal && !options.script);
  if (!wanted) return false;
  // GTK reads its own options from the command line; hostcad's are not for it.
  static char programName[] = "hostcad";
  static char* arguments[] = {programName, nullptr};
  int argc = 1;
  char** argv = arguments;
  std::string whyNot;
  if (!platform::desktop::startDesktop(argc, argv, whyNot)) {
    if (options.desktop) {
      error = "--desktop: " + whyNot;
      return false;
    }
    std::cerr << "hostcad: " << whyNot << "; using the terminal\n";
    return false;
  }
  platform::desktop::setDisplayLostHandler(saveRecoveryFile);
  return true;
}

}  // namespace hostcad::app
