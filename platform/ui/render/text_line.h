// One line of text laid out exactly as the window painter lays it out, for what an edit field
// needs beyond drawing it: where the caret stands before a character, which character a point
// falls on, and where the caret may stand at all. Positions count UTF-16 units of the text; the
// caret stands only between whole characters as a reader sees them (a letter with its combining
// marks, a surrogate pair, an emoji sequence), as the font system breaks them.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "gui/win_geometry.h"
#include "ui/window/window.h"

typedef struct _PangoLayout PangoLayout;

namespace platform::ui {

class TextLine {
 public:
  // Measured for the screen; with a cairo context, for drawing into it (its scale included).
  TextLine(const std::u16string& text, const FontSpec& font, cairo_t* cr = nullptr);
  ~TextLine();
  TextLine(const TextLine&) = delete;
  TextLine& operator=(const TextLine&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels from the line's start to the caret before the unit at index.
  int caretX(std::size_t index) const;
  // The caret stop nearest to x pixels from the line's start.
  std::size_t indexAt(int x) const;
  // Every place the caret may stand, in order: 0 and the text's length included.
  const std::vector<std::size_t>& caretStops() const { return stops_; }

  // Draws the line with its start at (x, y) in colour, clipped to clip.
  void draw(cairo_t* cr, double x, double y, COLORREF color, const RECT& clip) const;

 private:
  std::size_t byteOf(std::size_t index) const;
  std::size_t indexOfByte(std::size_t byte) const;

  PangoLayout* layout_ = nullptr;
  std::string utf8_;
  std::vector<std::size_t> byteOfUnit_;  // the UTF-8 offset of each UTF-16 unit, and of the end
  std::vector<std::size_t> stops_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform::ui
