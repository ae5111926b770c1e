// The entry of libhostcad_desktop.so: the GTK desktop and the main window's command line.
#include "app/desktop_entry.h"
#include "app/desktop_line_source.h"
#include "app/recovery_file.h"
#include "ui/desktop/desktop.h"

namespace hostcad::app {
namespace {

bool start(std::string& whyNot) {
  // GTK reads its own options from the command line; hostcad's are not for it.
  static char programName[] = "hostcad";
  static char* arguments[] = {programName, nullptr};
  int argc = 1;
  char** argv = arguments;
  if (!platform::desktop::startDesktop(argc, argv, whyNot)) return false;
  platform::desktop::setDisplayLostHandler(saveRecoveryFile);
  return true;
}

std::unique_ptr<editor::LineSource> lineSource(std::unique_ptr<editor::LineSource> script) {
  return std::make_unique<DesktopLineSource>(std::move(script));
}

}  // namespace
}  // namespace hostcad::app

extern "C" const hostcad::app::DesktopEntry* hostcadDesktopEntry() {
  static const hostcad::app::DesktopEntry entry{hostcad::app::start, hostcad::app::lineSource};
  return &entry;
}
