#include "ui/desktop/desktop_clipboard.h"

#include <gtk/gtk.h>

#include "text/utf.h"

namespace platform::desktop {

DesktopClipboard::~DesktopClipboard() {
  // Whatever copies after this (as the process ends) copies into the model's own again.
  if (&ui::clipboard() == this) ui::setClipboard(nullptr);
}

void DesktopClipboard::setText(const std::u16string& text) {
  std::string utf8 = platform::toUtf8(text);
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, utf8.c_str(), static_cast<gint>(utf8.size()));
  // What is copied stays on the clipboard after hostcad ends, where the desktop keeps it.
  gtk_clipboard_set_can_store(clipboard, nullptr, 0);
}

std::optional<std::u16string> DesktopClipboard::text() {
  gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  if (text == nullptr) return std::nullopt;
  std::u16string wide = platform::fromUtf8(text);
  g_free(text);
  return wide;
}

}  // namespace platform::desktop
