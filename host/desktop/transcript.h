// The command line's history in the main window: everything written to the command line, in a
// scrolled, selectable text that follows its end. Errors show in red.
#pragma once

#include <gtk/gtk.h>

#include <string_view>

namespace hostcad::desktop {

class Transcript {
 public:
  Transcript();
  // The scrolled window to pack; the main window owns it once packed.
  GtkWidget* widget() const { return scroller_; }
  void append(std::string_view utf8, bool isError);

 private:
  GtkWidget* scroller_;
  GtkWidget* text_;
  GtkTextTag* errorTag_;
};

}  // namespace hostcad::desktop
