// PNGOUT and SVGOUT: pictures of the current view of model space.
#include <stdexcept>
#include <string>

#include "cad/ed_output.h"
#include "cad/host_app_services.h"
#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "editor/command_line.h"
#include "editor/input_stream.h"
#include "gfx/picture.h"
#include "gfx/scene.h"
#include "gfx/view.h"

namespace hostcad::commands {

namespace {

using Writer = void (*)(const std::string&, const gfx::Scene&, const gfx::View&);

void pictureCommand(Writer write) {
  auto path = editor::InputStream::instance().answer("Enter file name: ", editor::AnswerMode::Line);
  if (!path || path->empty()) return;
  gfx::Scene scene = gfx::regenerate(acdbHostApplicationServices()->workingDatabase());
  const gfx::View& view = gfx::currentView();
  try {
    write(*path, scene, view);
  } catch (const std::runtime_error& error) {
    editor::reportError(error.what());
    return;
  }
  for (const std::string& notice : scene.imageNotices) editor::writeUtf8("\n" + notice + ".");
  if (scene.leftOut > 0)
    acutPrintf(u"\n%d entities not shown: the host keeps them but cannot draw them.", scene.leftOut);
}

void pngOutCommand() { pictureCommand(gfx::writePngPicture); }
void svgOutCommand() { pictureCommand(gfx::writeSvgPicture); }

}  // namespace

void registerPictureCommands() {
  addHostCommand(u"PNGOUT", pngOutCommand);
  addHostCommand(u"SVGOUT", svgOutCommand);
}

}  // namespace hostcad::commands
