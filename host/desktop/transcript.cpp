#include "desktop/transcript.h"

#include <string>

namespace hostcad::desktop {

Transcript::Transcript() {
  text_ = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(text_), FALSE);
  gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(text_), FALSE);
  gtk_text_view_set_monospace(GTK_TEXT_VIEW(text_), TRUE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(text_), GTK_WRAP_WORD_CHAR);
  gtk_widget_set_name(text_, "transcript");
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(text_));
  errorTag_ = gtk_text_buffer_create_tag(buffer, "error", "foreground", "#c01c28", nullptr);
  // The end mark stays at the end as text is added, so scrolling to it follows the output.
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(buffer, &end);
  gtk_text_buffer_create_mark(buffer, "end", &end, FALSE);
  scroller_ = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller_), GTK_POLICY_AUTOMATIC, GTK_POLICY_ALWAYS);
  gtk_container_add(GTK_CONTAINER(scroller_), text_);
}

void Transcript::append(std::string_view utf8, bool isError) {
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(text_));
  // Output cut in the middle of a character by its writer must not reach GTK as invalid text.
  std::string valid(utf8);
  if (!g_utf8_validate(valid.data(), static_cast<gssize>(valid.size()), nullptr)) {
    gchar* fixed = g_utf8_make_valid(valid.data(), static_cast<gssize>(valid.size()));
    valid = fixed;
    g_free(fixed);
  }
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(buffer, &end);
  if (isError) {
    gtk_text_buffer_insert_with_tags(buffer, &end, valid.data(), static_cast<gint>(valid.size()), errorTag_, nullptr);
  } else {
    gtk_text_buffer_insert(buffer, &end, valid.data(), static_cast<gint>(valid.size()));
  }
  gtk_text_view_scroll_mark_onscreen(GTK_TEXT_VIEW(text_), gtk_text_buffer_get_mark(buffer, "end"));
}

}  // namespace hostcad::desktop
