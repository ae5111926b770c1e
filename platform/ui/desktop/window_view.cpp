#include "ui/desktop/window_view.h"

#include <gdk/gdkx.h>

#include "text/utf.h"
#include "ui/render/text_line.h"
#include "ui/window/edit_field.h"
#include "ui/window/focus.h"

namespace platform::desktop {
namespace {

WindowView* viewOf(gpointer self) { return static_cast<WindowView*>(self); }

POINT pointOf(double x, double y) { return POINT{static_cast<LONG>(x), static_cast<LONG>(y)}; }

}  // namespace

WindowView::WindowView(HWND handle, GtkWindow* transientFor)
    : handle_(handle),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      area_(gtk_drawing_area_new()),
      im_(gtk_im_multicontext_new()) {
  GtkWindow* window = GTK_WINDOW(window_);
  // The model draws the frame and caption itself, so the window manager adds none.
  gtk_window_set_decorated(window, FALSE);
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
  if (transientFor != nullptr) gtk_window_set_transient_for(window, transientFor);
  gtk_widget_add_events(area_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK);
  gtk_container_add(GTK_CONTAINER(window_), area_);
  g_signal_connect(area_, "draw", G_CALLBACK(onDraw), this);
  g_signal_connect(area_, "button-press-event", G_CALLBACK(onButtonPress), this);
  g_signal_connect(area_, "button-release-event", G_CALLBACK(onButtonRelease), this);
  g_signal_connect(area_, "motion-notify-event", G_CALLBACK(onMotion), this);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(onKeyPress), this);
  g_signal_connect(window_, "key-release-event", G_CALLBACK(onKeyRelease), this);
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(onFocusIn), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(onFocusOut), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(onConfigure), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this);
  // The fields draw committed text only, so the input method shows what is still being composed
  // in a window of its own.
  gtk_im_context_set_use_preedit(im_, FALSE);
  g_signal_connect(im_, "commit", G_CALLBACK(onCommit), this);
  followModel();
}

WindowView::~WindowView() {
  retire();
  g_object_unref(im_);
}

void WindowView::retire() {
  if (window_ == nullptr) return;
  handKeyboardBack();
  g_signal_handlers_disconnect_by_data(im_, this);
  g_signal_handlers_disconnect_by_data(area_, this);
  g_signal_handlers_disconnect_by_data(window_, this);
  gtk_im_context_set_client_window(im_, nullptr);
  gtk_widget_destroy(window_);
  window_ = nullptr;
  area_ = nullptr;
}

void WindowView::show() {
  ui::Window* model = ui::findWindow(handle_);
  if (window_ == nullptr || model == nullptr) return;
  followModel();
  gtk_window_set_modal(GTK_WINDOW(window_), model->modal ? TRUE : FALSE);
  gtk_widget_show_all(window_);
  gtk_im_context_set_client_window(im_, gtk_widget_get_window(area_));
  gtk_window_present(GTK_WINDOW(window_));
}

void WindowView::hide() {
  if (window_ == nullptr) return;
  gtk_im_context_focus_out(im_);
  handKeyboardBack();
  gtk_widget_hide(window_);
}

void WindowView::handKeyboardBack() {
  if (!gtk_widget_get_mapped(window_)) return;
  GdkWindow* own = gtk_widget_get_window(window_);
  GtkWindow* below = gtk_window_get_transient_for(GTK_WINDOW(window_));
  GdkWindow* target = below == nullptr ? nullptr : gtk_widget_get_window(GTK_WIDGET(below));
  if (own == nullptr || target == nullptr || !gdk_window_is_viewable(target)) return;
  GdkDisplay* display = gdk_window_get_display(target);
  // A window manager gives the keyboard back itself, to the window it thinks best.
  if (!GDK_IS_X11_DISPLAY(display) ||
      gdk_x11_screen_supports_net_wm_hint(gdk_window_get_screen(target),
                                          gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW")))
    return;
  // The server says who has the keyboard, not the focus events: a click that gives this window
  // the keyboard and closes it ends it before the event saying it has the keyboard arrives.
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  Window focus = None;
  int revert = 0;
  XGetInputFocus(x, &focus, &revert);
  if (focus != GDK_WINDOW_XID(own)) return;
  // Without a window manager the keyboard would fall to the root window as this one goes, and
  // the keys typed next would reach no window. It is given without raising the window, which
  // would cover the other windows that stand above it. The trap: that window may be gone by the
  // time the server reads the request.
  guint32 now = gdk_x11_get_server_time(target);
  gdk_x11_display_error_trap_push(display);
  XSetInputFocus(x, GDK_WINDOW_XID(target), RevertToParent, now);
  gdk_x11_display_error_trap_pop_ignored(display);
  // GTK gives the keyboard to the next window it shows at the last user time, which the server
  // refuses when it is older than this change.
  gdk_x11_window_set_user_time(target, now);
  // Whatever the user types next, through any connection, must find the keyboard moved: the
  // server has made the change once it answers.
  XSync(x, False);
}

void WindowView::repaint() {
  if (window_ == nullptr) return;
  if (ui::Window* model = ui::findWindow(handle_)) {
    std::string title = platform::toUtf8(model->text);
    if (title != gtk_window_get_title(GTK_WINDOW(window_))) gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
  }
  gtk_widget_queue_draw(area_);
}

void WindowView::place() {
  if (window_ == nullptr) return;
  followModel();
  gtk_widget_queue_draw(area_);
}

void WindowView::followModel() {
  ui::Window* model = ui::findWindow(handle_);
  if (model == nullptr) return;
  const RECT& r = model->rect;
  gtk_window_set_title(GTK_WINDOW(window_), platform::toUtf8(model->text).c_str());
  gtk_widget_set_size_request(area_, r.right - r.left, r.bottom - r.top);
  gtk_window_resize(GTK_WINDOW(window_), r.right - r.left, r.bottom - r.top);
  // A window not on the screen yet comes up where it was last put, and says nothing of it.
  if (!gtk_widget_get_mapped(window_)) {
    gtk_window_move(GTK_WINDOW(window_), r.left, r.top);
    return;
  }
  int x = 0, y = 0;
  gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
  if (x == r.left && y == r.top) return;
  placing_ = POINT{r.left, r.top};
  gtk_window_move(GTK_WINDOW(window_), r.left, r.top);
}

void WindowView::updateInputMethod() {
  if (window_ == nullptr) return;
  ui::Window* top = ui::findWindow(handle_);
  ui::Window* edit = top == nullptr ? nullptr : ui::findWindow(top->focus);
  if (!focused_ || edit == nullptr || !focusTakesText(handle_)) {
    gtk_im_context_focus_out(im_);
    return;
  }
  // The input method's candidate list opens under the caret of the field being typed into.
  ui::TextLine line(edit->text, ui::editFont(*edit));
  int x = ui::editTextOrigin(*edit, line) + line.caretX(edit->caret);
  GdkRectangle caret{static_cast<int>(edit->rect.left - top->rect.left) + x,
                     static_cast<int>(edit->rect.top - top->rect.top), 1,
                     static_cast<int>(edit->rect.bottom - edit->rect.top)};
  gtk_im_context_set_cursor_location(im_, &caret);
  gtk_im_context_focus_in(im_);
}

gboolean WindowView::onDraw(GtkWidget*, cairo_t* cr, gpointer self) {
  ui::Window* model = ui::findWindow(viewOf(self)->handle_);
  if (model == nullptr) return TRUE;
  if (!model->surface) ui::resizeSurface(*model);
  cairo_surface_flush(model->surface.get());
  cairo_set_source_surface(cr, model->surface.get(), 0, 0);
  cairo_paint(cr);
  return TRUE;
}

gboolean WindowView::onButtonPress(GtkWidget*, GdkEventButton* event, gpointer self) {
  WindowView* view = viewOf(self);
  if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  // Without a window manager nothing else gives a clicked window the keyboard.
  gtk_window_present_with_time(GTK_WINDOW(view->window_), event->time);
  WindowPart part = view->pointer_.press(view->handle_, pointOf(event->x, event->y));
  if (part == WindowPart::Caption && view->window_ != nullptr) {
    // The user moves the window now; where it ends up is theirs, not an old request of the model's.
    view->placing_.reset();
    gtk_window_begin_move_drag(GTK_WINDOW(view->window_), static_cast<gint>(event->button),
                               static_cast<gint>(event->x_root), static_cast<gint>(event->y_root), event->time);
  }
  view->updateInputMethod();
  return TRUE;
}

gboolean WindowView::onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
  WindowView* view = viewOf(self);
  if (event->button != GDK_BUTTON_PRIMARY) return FALSE;
  view->pointer_.release(view->handle_, pointOf(event->x, event->y));
  view->updateInputMethod();
  return TRUE;
}

gboolean WindowView::onMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
  WindowView* view = viewOf(self);
  view->pointer_.move(view->handle_, pointOf(event->x, event->y));
  return TRUE;
}

gboolean WindowView::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  WindowView* view = viewOf(self);
  bool control = (event->state & GDK_CONTROL_MASK) != 0;
  if (control && (event->keyval == GDK_KEY_v || event->keyval == GDK_KEY_V) && focusTakesText(view->handle_)) {
    // The text comes later; the window is named by its handle, which a closed window no longer has.
    gtk_clipboard_request_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), onPaste, view->handle_);
    return TRUE;
  }
  if (control && focusTakesText(view->handle_)) {
    switch (gdk_keyval_to_lower(event->keyval)) {
      case GDK_KEY_a:
        pressKey(view->handle_, Key::SelectAll);
        return TRUE;
      case GDK_KEY_c:
        pressKey(view->handle_, Key::Copy);
        return TRUE;
      case GDK_KEY_x:
        pressKey(view->handle_, Key::Cut);
        return TRUE;
      default:
        break;
    }
  }
  if (focusTakesText(view->handle_) && gtk_im_context_filter_keypress(view->im_, event)) return TRUE;
  bool shift = (event->state & GDK_SHIFT_MASK) != 0;
  switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      pressKey(view->handle_, Key::Enter);
      break;
    case GDK_KEY_Escape:
      pressKey(view->handle_, Key::Escape);
      break;
    case GDK_KEY_Tab:
      pressKey(view->handle_, shift ? Key::ShiftTab : Key::Tab);
      break;
    case GDK_KEY_ISO_Left_Tab:
      pressKey(view->handle_, Key::ShiftTab);
      break;
    case GDK_KEY_space:
      pressKey(view->handle_, Key::Space);
      break;
    case GDK_KEY_BackSpace:
      pressKey(view->handle_, Key::Backspace);
      break;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete:
      pressKey(view->handle_, Key::Delete);
      break;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
      pressKey(view->handle_, Key::Left, shift);
      break;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
      pressKey(view->handle_, Key::Right, shift);
      break;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
      pressKey(view->handle_, Key::Home, shift);
      break;
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
      pressKey(view->handle_, Key::End, shift);
      break;
    default:
      return FALSE;
  }
  view->updateInputMethod();
  return TRUE;
}

gboolean WindowView::onKeyRelease(GtkWidget*, GdkEventKey* event, gpointer self) {
  WindowView* view = viewOf(self);
  return focusTakesText(view->handle_) && gtk_im_context_filter_keypress(view->im_, event);
}

gboolean WindowView::onFocusIn(GtkWidget*, GdkEventFocus*, gpointer self) {
  WindowView* view = viewOf(self);
  view->focused_ = true;
  ui::setActiveWindow(view->handle_);
  view->updateInputMethod();
  return FALSE;
}

gboolean WindowView::onFocusOut(GtkWidget*, GdkEventFocus*, gpointer self) {
  WindowView* view = viewOf(self);
  view->focused_ = false;
  view->updateInputMethod();
  return FALSE;
}

gboolean WindowView::onConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer self) {
  // Only X11 tells a program where its windows are; elsewhere the model keeps the place it knows
  // rather than take a made-up one.
  if (!GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget))) return FALSE;
  WindowView* view = viewOf(self);
  POINT at{event->x, event->y};
  if (view->placing_) {
    if (view->placing_->x == at.x && view->placing_->y == at.y) view->placing_.reset();
    return FALSE;
  }
  ui::Window* model = ui::findWindow(view->handle_);
  if (model != nullptr && (model->rect.left != at.x || model->rect.top != at.y)) {
    // The window's picture goes with it unchanged, so the move paints nothing, as on any desktop.
    SetWindowPos(view->handle_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  return FALSE;
}

gboolean WindowView::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
  // The window manager's close is the close box: the model decides whether the window goes.
  SendMessageW(viewOf(self)->handle_, WM_CLOSE, 0, 0);
  return TRUE;
}

void WindowView::onPaste(GtkClipboard*, const gchar* text, gpointer handle) {
  if (text != nullptr) typeText(static_cast<HWND>(handle), platform::fromUtf8(text));
}

void WindowView::onCommit(GtkIMContext*, gchar* text, gpointer self) {
  typeText(viewOf(self)->handle_, platform::fromUtf8(text));
  viewOf(self)->updateInputMethod();
}

}  // namespace platform::desktop
