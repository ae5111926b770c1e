/*
 * Registers a host command that asks on the command line for a window and a PNG file, has the
 * platform write the picture, and reports a failure as an editor error.
 */
#include <sstream>

#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "editor/command_line.h"
#include "editor/input_stream.h"
#include "ui/script_driver.h"

namespace hostcad::commands {

namespace {

// A picture of an open window, as `~snapshot` takes one, from the command line.
void windowPictureCommand() {
  auto& input = editor::InputStream::instance();
  auto window = input.answer("Window (caption or template id, Enter for the current one): ", editor::AnswerMode::Line);
  // An empty answer goes on, since the prompt offers Enter for the current window; only a missing
  // answer ends the command here.
  if (!window) return;
  auto file = input.answer("PNG file: ", editor::AnswerMode::Line);
  if (!file || file->empty()) return;
  std::ostringstream err;
  if (!platform::writeWindowPicture(*window, *file, err)) {
    std::string reason = err.str();
    while (!reason.empty() && reason.back() == '\n') reason.pop_back();
    editor::reportError(reason.empty() ? "cannot write a picture of the window to " + *file : reason);
  }
}

}  // namespace

void registerWindowCommands() { addHostCommand(u"WINDOWPNG", windowPictureCommand); }

}  // namespace hostcad::commands
