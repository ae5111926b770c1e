#include "desktop/command_entry.h"

#include <gdk/gdkkeysyms.h>

#include "desktop/command_completion.h"

namespace hostcad::desktop {

namespace {

// The answer that stands for Esc, as in scripts and at the terminal.
constexpr const char* kEscapeAnswer = "^C";

}  // namespace

CommandEntry::CommandEntry(Submit submit, List list) : submit_(std::move(submit)), list_(std::move(list)) {
  entry_ = gtk_entry_new();
  gtk_widget_set_name(entry_, "command-entry");
  gtk_widget_set_hexpand(entry_, TRUE);
  g_signal_connect(entry_, "key-press-event", G_CALLBACK(onKey), this);
  g_signal_connect(entry_, "activate", G_CALLBACK(onActivate), this);
}

void CommandEntry::setText(const std::string& text) {
  gtk_entry_set_text(GTK_ENTRY(entry_), text.c_str());
  gtk_editable_set_position(GTK_EDITABLE(entry_), -1);
}

void CommandEntry::give(const std::string& line, bool remember) {
  if (remember && remembers_ && !line.empty() && (history_.empty() || history_.back() != line))
    history_.push_back(line);
  recalled_ = history_.size();
  setText("");
  submit_(line);
}

void CommandEntry::recall(int step) {
  if (history_.empty()) return;
  if (step < 0 && recalled_ > 0) --recalled_;
  if (step > 0 && recalled_ < history_.size()) ++recalled_;
  setText(recalled_ < history_.size() ? history_[recalled_] : std::string());
}

void CommandEntry::complete() {
  std::string typed = gtk_entry_get_text(GTK_ENTRY(entry_));
  if (typed.empty() || typed.find(' ') != std::string::npos) return;
  Completion completion = completeCommand(typed, commandNames());
  if (completion.matches.empty()) {
    gtk_widget_error_bell(entry_);
    return;
  }
  if (completion.matches.size() == 1) {
    setText(completion.matches.front());
    return;
  }
  if (completion.common.size() > typed.size()) setText(completion.common);
  std::string listed;
  for (const std::string& name : completion.matches) listed += (listed.empty() ? "" : "  ") + name;
  list_(listed);
}

gboolean CommandEntry::onKey(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto& entry = *static_cast<CommandEntry*>(self);
  constexpr guint kModifiers = GDK_CONTROL_MASK | GDK_MOD1_MASK;
  if ((event->state & kModifiers) != 0) return FALSE;
  switch (event->keyval) {
    case GDK_KEY_Escape:
      entry.give(kEscapeAnswer, false);
      return TRUE;
    case GDK_KEY_Up:
      entry.recall(-1);
      return TRUE;
    case GDK_KEY_Down:
      entry.recall(1);
      return TRUE;
    case GDK_KEY_Linefeed:
    case GDK_KEY_KP_Enter:
      entry.give(gtk_entry_get_text(GTK_ENTRY(entry.entry_)), true);
      return TRUE;
    case GDK_KEY_Tab:
      entry.complete();
      return TRUE;
    case GDK_KEY_space: {
      std::string typed = gtk_entry_get_text(GTK_ENTRY(entry.entry_));
      // An expression is read whole; elsewhere a space ends the answer where the prompt says so.
      if (!entry.spaceEnds_ || (!typed.empty() && typed[0] == '(')) return FALSE;
      entry.give(typed, true);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void CommandEntry::onActivate(GtkEntry* widget, gpointer self) {
  static_cast<CommandEntry*>(self)->give(gtk_entry_get_text(widget), true);
}

}  // namespace hostcad::desktop
