#include "ui/render/text_line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "text/utf.h"
#include "ui/gdi/gdi_objects.h"
#include "ui/render/text_layout_setup.h"

namespace platform::ui {
namespace {

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// How many UTF-8 bytes the unit at i (with the one after it, for a pair) becomes, as toUtf8
// converts it: an unpaired surrogate becomes the three bytes of U+FFFD.
std::size_t utf8Length(const std::u16string& text, std::size_t i) {
  char16_t u = text[i];
  if (isHigh(u) && i + 1 < text.size() && isLow(text[i + 1])) return 4;
  if (u < 0x80) return 1;
  if (u < 0x800) return 2;
  return 3;
}

}  // namespace

TextLine::TextLine(const std::u16string& text, const FontSpec& font, cairo_t* cr)
    : layout_(newFontLayout(cr, font)), utf8_(platform::toUtf8(text)) {
  pango_layout_set_text(layout_, utf8_.c_str(), static_cast<int>(utf8_.size()));
  pango_layout_get_pixel_size(layout_, &width_, &height_);
  byteOfUnit_.reserve(text.size() + 1);
  std::size_t byte = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    byteOfUnit_.push_back(byte);
    std::size_t length = utf8Length(text, i);
    if (length == 4) {
      // The second half of a pair starts nowhere of its own; no caret stands there.
      byteOfUnit_.push_back(byte);
      ++i;
    }
    byte += length;
  }
  byteOfUnit_.push_back(byte);
  int count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout_, &count);
  const char* start = utf8_.c_str();
  const char* at = start;
  for (int c = 0; c < count; ++c) {
    if (attrs[c].is_cursor_position || c == 0 || c == count - 1)
      stops_.push_back(indexOfByte(static_cast<std::size_t>(at - start)));
    if (c < count - 1) at = g_utf8_next_char(at);
  }
  if (stops_.empty() || stops_.back() != text.size()) stops_.push_back(text.size());
  stops_.erase(std::unique(stops_.begin(), stops_.end()), stops_.end());
}

TextLine::~TextLine() { g_object_unref(layout_); }

std::size_t TextLine::byteOf(std::size_t index) const { return byteOfUnit_[std::min(index, byteOfUnit_.size() - 1)]; }

std::size_t TextLine::indexOfByte(std::size_t byte) const {
  auto it = std::lower_bound(byteOfUnit_.begin(), byteOfUnit_.end(), byte);
  return static_cast<std::size_t>(it - byteOfUnit_.begin());
}

int TextLine::caretX(std::size_t index) const {
  PangoRectangle strong;
  pango_layout_get_cursor_pos(layout_, static_cast<int>(byteOf(index)), &strong, nullptr);
  return PANGO_PIXELS(strong.x);
}

std::size_t TextLine::indexAt(int x) const {
  // The nearest stop by distance, so that a click on a character's right half lands after it.
  std::size_t best = 0;
  int bestDistance = -1;
  for (std::size_t stop : stops_) {
    int distance = std::abs(caretX(stop) - x);
    if (bestDistance < 0 || distance < bestDistance) {
      best = stop;
      bestDistance = distance;
    }
  }
  return best;
}

void TextLine::draw(cairo_t* cr, double x, double y, COLORREF color, const RECT& clip) const {
  cairo_save(cr);
  cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  cairo_clip(cr);
  setSourceColor(cr, color);
  cairo_move_to(cr, std::floor(x), std::floor(y));
  pango_cairo_show_layout(cr, layout_);
  cairo_restore(cr);
}

}  // namespace platform::ui
