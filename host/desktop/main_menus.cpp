// The main window's menus: File, and Commands, which lists every registered command group
// with its commands so that what a module adds can be found without reading about it.
#include <string>

#include "cad/ed_command_stack.h"
#include "cad/rx_dictionary.h"
#include "desktop/main_window.h"
#include "desktop/prompt_dialogs.h"
#include "docs/drawings.h"
#include "text/utf.h"

namespace hostcad::desktop {

namespace {

constexpr const char* kCommandKey = "hostcad-command";

struct MenuChoice {
  const char* label;
  const char* command;  // run as typed; an empty one asks for a file first
};

void onCommandItem(GtkMenuItem* item, gpointer hooks) {
  const char* command = static_cast<const char*>(g_object_get_data(G_OBJECT(item), kCommandKey));
  static_cast<MainWindow::Hooks*>(hooks)->command(command);
}

GtkWidget* commandItem(const std::string& label, const std::string& command, MainWindow::Hooks* hooks) {
  GtkWidget* item = gtk_menu_item_new_with_mnemonic(label.c_str());
  g_object_set_data_full(G_OBJECT(item), kCommandKey, g_strdup(command.c_str()), g_free);
  g_signal_connect(item, "activate", G_CALLBACK(onCommandItem), hooks);
  return item;
}

GtkWidget* topMenu(GtkWidget* bar, const char* label) {
  GtkWidget* item = gtk_menu_item_new_with_mnemonic(label);
  GtkWidget* menu = gtk_menu_new();
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
  return menu;
}

struct FileChoice {
  GtkWindow* parent;
  MainWindow::Hooks* hooks;
};

void onOpen(GtkMenuItem*, gpointer data) {
  auto* choice = static_cast<FileChoice*>(data);
  if (auto path = chooseDrawingToOpen(choice->parent)) choice->hooks->command("OPEN " + *path);
}

void onSaveAs(GtkMenuItem*, gpointer data) {
  auto* choice = static_cast<FileChoice*>(data);
  auto& drawings = docs::Drawings::instance();
  std::string suggested = drawings.hasFileName() ? drawings.fileName() : std::string("Drawing1.dwg");
  suggested = suggested.substr(suggested.find_last_of('/') + 1);
  if (auto path = chooseFileToSave(choice->parent, suggested)) choice->hooks->command("SAVEAS " + *path);
}

}  // namespace

GtkWidget* MainWindow::makeMenus() {
  GtkWidget* bar = gtk_menu_bar_new();
  GtkWidget* file = topMenu(bar, "_File");
  // The choosers need the window and the hooks for as long as the menu lives.
  auto* choice = new FileChoice{GTK_WINDOW(window_), &hooks_};
  g_object_set_data_full(G_OBJECT(file), "hostcad-file-choice", choice,
                         [](gpointer data) { delete static_cast<FileChoice*>(data); });
  gtk_menu_shell_append(GTK_MENU_SHELL(file), commandItem("_New", "NEW", &hooks_));
  GtkWidget* open = gtk_menu_item_new_with_mnemonic("_Open...");
  g_signal_connect(open, "activate", G_CALLBACK(onOpen), choice);
  gtk_menu_shell_append(GTK_MENU_SHELL(file), open);
  gtk_menu_shell_append(GTK_MENU_SHELL(file), commandItem("_Save", "SAVE", &hooks_));
  GtkWidget* saveAs = gtk_menu_item_new_with_mnemonic("Save _As...");
  g_signal_connect(saveAs, "activate", G_CALLBACK(onSaveAs), choice);
  gtk_menu_shell_append(GTK_MENU_SHELL(file), saveAs);
  gtk_menu_shell_append(GTK_MENU_SHELL(file), gtk_separator_menu_item_new());
  gtk_menu_shell_append(GTK_MENU_SHELL(file), commandItem("_Quit", "QUIT", &hooks_));
  commandsMenu_ = topMenu(bar, "_Commands");
  return bar;
}

void MainWindow::fillCommandsMenu() {
  auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
  if (stack == nullptr) return;
  // Rebuilt only when the registered commands changed (a module came or went).
  std::string listed;
  for (int g = 0; g < stack->groupCount(); ++g) {
    listed += platform::toUtf8(stack->groupName(g)) + ":";
    for (int i = 0; i < stack->commandCount(g); ++i) listed += platform::toUtf8(stack->command(g, i)->globalName()) + ",";
  }
  if (listed == commandsListed_) return;
  commandsListed_ = listed;
  GList* old = gtk_container_get_children(GTK_CONTAINER(commandsMenu_));
  for (GList* at = old; at != nullptr; at = at->next) gtk_widget_destroy(GTK_WIDGET(at->data));
  g_list_free(old);
  for (int g = 0; g < stack->groupCount(); ++g) {
    // Labels are shown as written: an underscore in a name is no mnemonic.
    GtkWidget* groupItem = gtk_menu_item_new_with_label(platform::toUtf8(stack->groupName(g)).c_str());
    GtkWidget* groupMenu = gtk_menu_new();
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(groupItem), groupMenu);
    for (int i = 0; i < stack->commandCount(g); ++i) {
      std::string name = platform::toUtf8(stack->command(g, i)->globalName());
      GtkWidget* item = commandItem(name, name, &hooks_);
      gtk_menu_item_set_use_underline(GTK_MENU_ITEM(item), FALSE);
      gtk_label_set_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(item))), name.c_str());
      gtk_menu_shell_append(GTK_MENU_SHELL(groupMenu), item);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(commandsMenu_), groupItem);
  }
  gtk_widget_show_all(commandsMenu_);
}

}  // namespace hostcad::desktop
