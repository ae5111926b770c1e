// The main window's menus: File, and Commands, which lists every registered command group
// with its commands so that what a module adds can be found without reading about it.
#include <string>

#include "cad/ed_command_stack.h"
#include "cad/rx_dictionary.h"
#include "desktop/main_window.h"
#include "text/utf.h"

namespace hostcad::desktop {

namespace {

constexpr const char* kCommandKey = "hostcad-command";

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

}  // namespace

GtkWidget* MainWindow::makeMenus() {
  GtkWidget* bar = gtk_menu_bar_new();
  GtkWidget* file = topMenu(bar, "_File");
  // Open and Save As are the commands: their file prompts bring up the choosers (FILEDIA).
  gtk_menu_shell_append(GTK_MENU_SHELL(file), commandItem("_New", "NEW", &hooks_));
  gtk_menu_shell_append(GTK_MENU_SHELL(file), commandItem("_Open...", "OPEN", &hooks_));
  gtk_menu_shell_append(GTK_MENU_SHELL(file), commandItem("_Save", "SAVE", &hooks_));
  gtk_menu_shell_append(GTK_MENU_SHELL(file), commandItem("Save _As...", "SAVEAS", &hooks_));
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
