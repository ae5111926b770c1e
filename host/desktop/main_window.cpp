#include "desktop/main_window.h"

#include <gdk/gdkkeysyms.h>

#include <cstdio>

#include "docs/drawings.h"
#include "editor/input_stream.h"

namespace hostcad::desktop {

namespace {

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;

std::string baseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isArrow(guint keyval) {
  return keyval == GDK_KEY_Left || keyval == GDK_KEY_Right || keyval == GDK_KEY_Up || keyval == GDK_KEY_Down;
}

}  // namespace

MainWindow::MainWindow(Hooks hooks) : hooks_(std::move(hooks)) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window_), kDefaultWidth, kDefaultHeight);
  gtk_window_set_role(GTK_WINDOW(window_), "hostcad-main");
  g_signal_connect(window_, "key-press-event", G_CALLBACK(onKey), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this);

  transcript_ = std::make_unique<Transcript>();
  entry_ = std::make_unique<CommandEntry>([this](const std::string& line) { hooks_.line(line); },
                                          [this](const std::string& names) { appendOutput(names + "\n", false); });
  ViewWidget::Hooks viewHooks;
  viewHooks.prompting = [this] { return hooks_.prompting(); };
  viewHooks.prompt = [this] { return prompt_; };
  viewHooks.answer = [this](const std::string& answer) { hooks_.line(answer); };
  viewHooks.pointerAt = [this](const AcGePoint3d& p) { showPointer(p); };
  view_ = std::make_unique<ViewWidget>(std::move(viewHooks));

  // The view above, the transcript below it, the prompt under both, as CAD programs lay it out.
  GtkWidget* paned = gtk_paned_new(GTK_ORIENTATION_VERTICAL);
  gtk_paned_pack1(GTK_PANED(paned), view_->widget(), TRUE, FALSE);
  gtk_paned_pack2(GTK_PANED(paned), transcript_->widget(), FALSE, TRUE);
  gtk_widget_set_size_request(transcript_->widget(), -1, 120);
  gtk_paned_set_position(GTK_PANED(paned), kDefaultHeight - 230);

  promptLabel_ = gtk_label_new("");
  gtk_widget_set_name(promptLabel_, "prompt");
  GtkWidget* promptRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
  gtk_box_pack_start(GTK_BOX(promptRow), promptLabel_, FALSE, FALSE, 4);
  gtk_box_pack_start(GTK_BOX(promptRow), entry_->widget(), TRUE, TRUE, 0);

  status_ = gtk_label_new("");
  gtk_widget_set_name(status_, "status");
  gtk_label_set_xalign(GTK_LABEL(status_), 0.0f);

  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
  gtk_box_pack_start(GTK_BOX(column), makeMenus(), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), paned, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(column), promptRow, FALSE, FALSE, 2);
  gtk_box_pack_start(GTK_BOX(column), status_, FALSE, FALSE, 2);
  gtk_container_add(GTK_CONTAINER(window_), column);
  updateTitle();
  gtk_widget_show_all(window_);
  gtk_widget_grab_focus(entry_->widget());
}

MainWindow::~MainWindow() { gtk_widget_destroy(window_); }

void MainWindow::appendOutput(std::string_view utf8, bool isError) { transcript_->append(utf8, isError); }

void MainWindow::showPrompt(const std::string& prompt) {
  prompt_ = prompt;
  gtk_label_set_text(GTK_LABEL(promptLabel_), prompt.c_str());
  entry_->setSpaceEnds(editor::InputStream::instance().askingMode() != editor::AnswerMode::Line);
  entry_->setRemembers(prompt == "Command: ");
}

void MainWindow::refresh(bool regenerate) {
  updateTitle();
  fillCommandsMenu();
  view_->refresh(regenerate);
}

void MainWindow::updateTitle() {
  auto& drawings = docs::Drawings::instance();
  std::string name = drawings.hasFileName() ? baseName(drawings.fileName()) : std::string("Drawing1.dwg");
  std::string title = (drawings.hasUnsavedChanges() ? "*" : "") + name + " - hostcad";
  const gchar* shown = gtk_window_get_title(GTK_WINDOW(window_));
  if (shown == nullptr || title != shown) gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
}

void MainWindow::showPointer(const AcGePoint3d& p) {
  char text[96];
  std::snprintf(text, sizeof text, "%.4f, %.4f, %.4f", p.x, p.y, p.z);
  gtk_label_set_text(GTK_LABEL(status_), text);
}

gboolean MainWindow::onKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto& self = *static_cast<MainWindow*>(data);
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(self.window_));
  GtkWidget* entry = self.entry_->widget();
  if (focus == entry) return FALSE;
  if (focus == self.view_->widget() && isArrow(event->keyval) && (event->state & GDK_CONTROL_MASK) == 0) {
    self.view_->panByKey(event->keyval);
    return TRUE;
  }
  // Shortcuts (Ctrl+C in the transcript, the menus' accelerators) stay where they are.
  if ((event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0) return FALSE;
  bool toEntry = gdk_keyval_to_unicode(event->keyval) != 0 || event->keyval == GDK_KEY_Return ||
                 event->keyval == GDK_KEY_KP_Enter || event->keyval == GDK_KEY_Escape ||
                 event->keyval == GDK_KEY_BackSpace || event->keyval == GDK_KEY_Tab || isArrow(event->keyval);
  if (!toEntry || !gtk_widget_get_realized(entry)) return FALSE;
  gtk_entry_grab_focus_without_selecting(GTK_ENTRY(entry));
  gtk_widget_event(entry, reinterpret_cast<GdkEvent*>(event));
  return TRUE;
}

gboolean MainWindow::onDelete(GtkWidget*, GdkEvent*, gpointer data) {
  // The close box is QUIT: unsaved changes are asked about, and the window goes with the session.
  static_cast<MainWindow*>(data)->hooks_.command("QUIT");
  return TRUE;
}

}  // namespace hostcad::desktop
