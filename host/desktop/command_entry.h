// The entry of the command line: Enter gives the typed line, Space does too where answers end
// at a space, Esc cancels, Up and Down walk through the lines given before, and Tab completes
// a command name (listing the candidates when several remain).
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace hostcad::desktop {

class CommandEntry {
 public:
  using Submit = std::function<void(const std::string& line)>;
  using List = std::function<void(const std::string& text)>;
  CommandEntry(Submit submit, List list);
  CommandEntry(const CommandEntry&) = delete;
  CommandEntry& operator=(const CommandEntry&) = delete;

  GtkWidget* widget() const { return entry_; }
  // Whether the prompt now answered takes Space as the end of an answer.
  void setSpaceEnds(bool spaceEnds) { spaceEnds_ = spaceEnds; }
  // Whether what is given now goes into the history: commands do, their answers do not.
  void setRemembers(bool remembers) { remembers_ = remembers; }

 private:
  static gboolean onKey(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static void onActivate(GtkEntry* entry, gpointer self);
  void give(const std::string& line, bool remember);
  void recall(int step);
  void complete();
  void setText(const std::string& text);

  Submit submit_;
  List list_;
  GtkWidget* entry_;
  bool spaceEnds_ = true;
  bool remembers_ = true;
  std::vector<std::string> history_;
  std::size_t recalled_ = 0;  // history_.size() when no earlier line is shown
};

}  // namespace hostcad::desktop
