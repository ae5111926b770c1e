// hostcad's main window on the desktop: the menus, the drawing view, the transcript of the
// command line, the prompt with its entry, and a status bar with the pointer's coordinates.
// Typing anywhere in the window goes to the entry. Everything the person does becomes lines
// of input, given to the line source through the hooks.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/command_entry.h"
#include "desktop/transcript.h"
#include "desktop/view_widget.h"

namespace hostcad::desktop {

class MainWindow {
 public:
  struct Hooks {
    // A line typed, or an answer given with the pointer.
    std::function<void(const std::string& line)> line;
    // A command chosen from a menu (or the close box's QUIT): it ends the command running first.
    std::function<void(const std::string& line)> command;
    std::function<bool()> prompting;
  };

  explicit MainWindow(Hooks hooks);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* window() const { return GTK_WINDOW(window_); }
  void appendOutput(std::string_view utf8, bool isError);
  // A prompt waits for an answer.
  void showPrompt(const std::string& prompt);
  const std::string& prompt() const { return prompt_; }
  // The title, the view and the Commands menu follow the drawing and the loaded modules.
  void refresh(bool regenerate);
  bool paintPending() const { return view_->paintPending(); }

 private:
  static gboolean onKey(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static gboolean onDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
  GtkWidget* makeMenus();
  void fillCommandsMenu();
  void updateTitle();
  void showPointer(const AcGePoint3d& ucsPoint);

  Hooks hooks_;
  GtkWidget* window_;
  GtkWidget* promptLabel_;
  GtkWidget* status_;
  GtkWidget* commandsMenu_ = nullptr;
  std::string commandsListed_;
  std::string prompt_;
  std::unique_ptr<Transcript> transcript_;
  std::unique_ptr<CommandEntry> entry_;
  std::unique_ptr<ViewWidget> view_;
};

}  // namespace hostcad::desktop
