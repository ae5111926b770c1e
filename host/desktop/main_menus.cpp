// The main window's menus: File, and Commands, which lists every registered command group
// with its commands so that what a module adds can be found without reading about it.
#include <gdk/gdkkeysyms.h>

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

// A File item with the shortcut desktop programs give it.
GtkWidget* fileItem(const char* label, const char* command, guint key, GdkModifierType modifiers,
                    GtkAccelGroup* shortcuts, MainWindow::Hooks* hooks) {
  GtkWidget* item = commandItem(label, command, hooks);
  gtk_widget_add_accelerator(item, "activate", shortcuts, key, modifiers, GTK_ACCEL_VISIBLE);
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
  GtkAccelGroup* shortcuts = gtk_accel_group_new();
  gtk_window_add_accel_group(GTK_WINDOW(window_), shortcuts);
  g_object_unref(shortcuts);
  // Open and Save As are the commands: their file prompts bring up the choosers (FILEDIA).
  const GdkModifierType ctrl = GDK_CONTROL_MASK;
  const auto ctrlShift = static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  GtkMenuShell* items = GTK_MENU_SHELL(file);
  gtk_menu_shell_append(items, fileItem("_New", "NEW", GDK_KEY_n, ctrl, shortcuts, &hooks_));
  gtk_menu_shell_append(items, fileItem("_Open...", "OPEN", GDK_KEY_o, ctrl, shortcuts, &hooks_));
  gtk_menu_shell_append(items, fileItem("_Save", "SAVE", GDK_KEY_s, ctrl, shortcuts, &hooks_));
  gtk_menu_shell_append(items, fileItem("Save _As...", "SAVEAS", GDK_KEY_s, ctrlShift, shortcuts, &hooks_));
  gtk_menu_shell_append(GTK_MENU_SHELL(file), gtk_separator_menu_item_new());
  gtk_menu_shell_append(items, fileItem("_Quit", "QUIT", GDK_KEY_q, ctrl, shortcuts, &hooks_));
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
    for (int i = 0; i < stack->commandCount(g); ++i)
      listed += platform::toUtf8(stack->command(g, i)->globalName()) + ",";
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
