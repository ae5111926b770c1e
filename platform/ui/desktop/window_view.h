// One top-level window of the window model on the screen: an undecorated GTK window that shows
// the model's picture of it (its frame and caption included, so the screen and '~snapshot'
// agree) and hands pointer, keys, input-method text, focus, moves and the close box to the model.
#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "ui/desktop/model_input.h"
#include "ui/window/window.h"

namespace platform::desktop {

class WindowView {
 public:
  WindowView(HWND handle, GtkWindow* transientFor);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  void show();
  void hide();
  void repaint();  // the model's picture has changed
  void place();    // the model has moved or resized the window
  // The window stops taking input and leaves the screen; it is freed once GTK is done with it.
  void retire();

  GtkWindow* gtkWindow() const { return GTK_WINDOW(window_); }

 private:
  static gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer self);
  static gboolean onButtonPress(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
  static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean onKeyRelease(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean onFocusIn(GtkWidget*, GdkEventFocus*, gpointer self);
  static gboolean onFocusOut(GtkWidget*, GdkEventFocus*, gpointer self);
  static gboolean onConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
  static void onCommit(GtkIMContext*, gchar* text, gpointer self);
  static void onPaste(GtkClipboard*, const gchar* text, gpointer handle);

  void followModel();  // size, place and title from the model
  // The window is about to leave the screen: the keyboard goes to the window it stands above.
  void handKeyboardBack();
  void updateInputMethod();

  HWND handle_;
  GtkWidget* window_;
  GtkWidget* area_;
  GtkIMContext* im_;
  PointerInput pointer_;
  bool focused_ = false;
  // Where the model last put the window: the screen reports that place back later, and until
  // it does an older report is no move of the user's.
  std::optional<POINT> placing_;
};

}  // namespace platform::desktop
