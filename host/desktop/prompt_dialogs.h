// Questions of the command line that the desktop asks with a dialog: whether to save changes
// before they would be lost, and the file of OPEN and SAVEAS when none was typed. The dialog's
// answer goes back as the text a person would type, so the command goes on as it would at the
// terminal.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>

namespace hostcad::desktop {

// None when the prompt is no such question.
std::optional<std::string> askWithDialog(GtkWindow* parent, const std::string& prompt);

}  // namespace hostcad::desktop
