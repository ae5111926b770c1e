// Dialog windows from templates: the window and its controls, placed by dialog units of the
// template's font, then WM_INITDIALOG and the first focus.
#pragma once

#include <optional>
#include <string>

#include "gui/win_user.h"
#include "ui/resources/dialog_template.h"

namespace platform::ui {

// The compiled template with this id in that module; empty with the reason in error.
std::optional<DialogTemplate> loadDialogTemplate(HINSTANCE module, int id, std::string& error);

// Builds the dialog hidden, whatever the template says; images named by the template come
// from module.
HWND buildDialog(const DialogTemplate& dialog, HWND owner, HINSTANCE module, int templateId);

// Sends WM_INITDIALOG; when the dialog answers TRUE the first tab stop gets the focus.
void initDialog(HWND dialog, LPARAM initParam);

// Dialog units to pixels for a dialog's font, rounded as the platform rounds.
int dialogUnitsToPixelsX(int units, int baseUnitX);
int dialogUnitsToPixelsY(int units, int baseUnitY);

}  // namespace platform::ui
