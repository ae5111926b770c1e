#include "desktop/prompt_dialogs.h"

#include <memory>

#include "docs/drawings.h"
#include "editor/system_variables.h"

namespace hostcad::desktop {

namespace {

constexpr std::string_view kSaveChanges = "Save changes to ";
constexpr std::string_view kOpenName = "Enter name of drawing to open: ";
constexpr std::string_view kSaveName = "Save drawing as: ";

void addFilter(GtkFileChooser* chooser, const char* name, std::initializer_list<const char*> patterns) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, name);
  for (const char* pattern : patterns) gtk_file_filter_add_pattern(filter, pattern);
  gtk_file_chooser_add_filter(chooser, filter);
}

struct WidgetDestroyer {
  void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
};
using DialogHolder = std::unique_ptr<GtkWidget, WidgetDestroyer>;

std::optional<std::string> runChooser(GtkWindow* parent, GtkFileChooserAction action, const char* title,
                                      const char* accept, const std::string& suggested) {
  DialogHolder dialog(gtk_file_chooser_dialog_new(title, parent, action, "_Cancel", GTK_RESPONSE_CANCEL, accept,
                                                  GTK_RESPONSE_ACCEPT, nullptr));
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
  addFilter(chooser, "Drawings (*.dwg, *.dxf)", {"*.dwg", "*.DWG", "*.dxf", "*.DXF"});
  addFilter(chooser, "DXF (*.dxf)", {"*.dxf", "*.DXF"});
  addFilter(chooser, "Drawing files (*.dwg)", {"*.dwg", "*.DWG"});
  if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!suggested.empty()) gtk_file_chooser_set_current_name(chooser, suggested.c_str());
  }
  if (gtk_dialog_run(GTK_DIALOG(dialog.get())) != GTK_RESPONSE_ACCEPT) return std::nullopt;
  gchar* name = gtk_file_chooser_get_filename(chooser);
  if (name == nullptr) return std::nullopt;
  std::string path = name;
  g_free(name);
  return path;
}

std::string askSaveChanges(GtkWindow* parent, const std::string& prompt) {
  // "Save changes to NAME? [Yes/No/Cancel] <Yes>: " asks about NAME.
  std::string name = prompt.substr(kSaveChanges.size(), prompt.find("? [") - kSaveChanges.size());
  DialogHolder dialog(gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                             "Save changes to %s?", name.c_str()));
  gtk_window_set_title(GTK_WINDOW(dialog.get()), "hostcad");
  gtk_dialog_add_buttons(GTK_DIALOG(dialog.get()), "_Cancel", GTK_RESPONSE_CANCEL, "_No", GTK_RESPONSE_NO, "_Yes",
                         GTK_RESPONSE_YES, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_YES);
  switch (gtk_dialog_run(GTK_DIALOG(dialog.get()))) {
    case GTK_RESPONSE_YES:
      return "Yes";
    case GTK_RESPONSE_NO:
      return "No";
    default:
      return "Cancel";
  }
}

// The drawing's own name is suggested, as it would be saved under again.
std::string suggestedName() {
  const std::string& path = docs::Drawings::instance().fileName();
  return path.empty() ? std::string("Drawing1.dwg") : path.substr(path.find_last_of('/') + 1);
}

}  // namespace

std::optional<std::string> askWithDialog(GtkWindow* parent, const std::string& prompt) {
  if (prompt.rfind(kSaveChanges, 0) == 0 && prompt.find("? [") != std::string::npos)
    return askSaveChanges(parent, prompt);
  // With FILEDIA 0 file names are typed, as in scripts; a cancelled chooser is an empty answer,
  // which the command takes as no file.
  auto fileDialogs = editor::sysVar(u"FILEDIA");
  const short* on = fileDialogs ? std::get_if<short>(&*fileDialogs) : nullptr;
  if (on != nullptr && *on == 0) return std::nullopt;
  if (prompt == kOpenName)
    return runChooser(parent, GTK_FILE_CHOOSER_ACTION_OPEN, "Open drawing", "_Open", {}).value_or("");
  if (prompt == kSaveName)
    return runChooser(parent, GTK_FILE_CHOOSER_ACTION_SAVE, "Save drawing as", "_Save", suggestedName()).value_or("");
  return std::nullopt;
}

}  // namespace hostcad::desktop
