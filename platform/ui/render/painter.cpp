#include "ui/render/painter.h"

#include <algorithm>

#include "ui/gdi/device_context.h"
#include "ui/gdi/gdi_objects.h"
#include "ui/render/fonts.h"
#include "ui/render/text_line.h"
#include "ui/window/edit_field.h"

namespace platform::ui {
namespace {

void fill(cairo_t* cr, double x, double y, double w, double h, COLORREF color) {
  setSourceColor(cr, color);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// A 3-D edge: light on the top and left, dark on the bottom and right (or the other way round
// for a sunken one).
void edge(cairo_t* cr, int w, int h, bool raised) {
  COLORREF light = systemColor(COLOR_BTNHIGHLIGHT);
  COLORREF dark = systemColor(COLOR_BTNSHADOW);
  COLORREF topLeft = raised ? light : dark;
  COLORREF bottomRight = raised ? systemColor(COLOR_3DDKSHADOW) : light;
  // The bottom and right lines are filled last, so they own the two corners they share with the
  // top and left lines.
  fill(cr, 0, 0, w, 1, topLeft);
  fill(cr, 0, 0, 1, h, topLeft);
  fill(cr, 0, h - 1, w, 1, bottomRight);
  fill(cr, w - 1, 0, 1, h, bottomRight);
}

bool bordered(const Window& w) { return (w.style & WS_BORDER) != 0 || (w.exStyle & WS_EX_CLIENTEDGE) != 0; }

// Controls take the font of their top-level window; a window's own font counts only when no
// top-level window is found.
const FontSpec& fontOf(const Window& window) {
  const Window* top = topLevelOf(window.handle);
  return top != nullptr ? top->font : window.font;
}

// The image is not scaled here: a larger one is cut by the clip, and when centred it gets negative
// offsets, so an image 40 wide in a width of 30 starts at -5 and loses 5 pixels on each side.
void drawImage(cairo_t* cr, cairo_surface_t* image, int w, int h, bool centred, bool greyed) {
  int iw = cairo_image_surface_get_width(image);
  int ih = cairo_image_surface_get_height(image);
  int x = centred ? (w - iw) / 2 : 0;
  int y = centred ? (h - ih) / 2 : 0;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, image, x, y);
  if (greyed) {
    // A disabled button shows its picture faded.
    cairo_paint_with_alpha(cr, 0.35);
  } else {
    cairo_paint(cr);
  }
  cairo_restore(cr);
}

cairo_surface_t* imageOf(const Window& window) {
  if (window.image == nullptr) return nullptr;
  if (window.imageType == IMAGE_ICON) return findIcon(reinterpret_cast<HICON>(window.image));
  return findBitmap(reinterpret_cast<HBITMAP>(window.image));
}

void paintStatic(Window& w, cairo_t* cr, const DeviceContext& dc, COLORREF background, int width, int height) {
  fill(cr, 0, 0, width, height, background);
  DWORD type = w.style & SS_TYPEMASK;
  if (type == SS_BITMAP || type == SS_ICON) {
    if (cairo_surface_t* image = imageOf(w))
      drawImage(cr, image, width, height, (w.style & SS_CENTERIMAGE) != 0, false);
    return;
  }
  TextStyle style;
  style.halign = type == SS_CENTER ? HAlign::Center : type == SS_RIGHT ? HAlign::Right : HAlign::Left;
  bool singleLine = (w.style & SS_CENTERIMAGE) != 0 || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
  style.valign = (w.style & SS_CENTERIMAGE) != 0 ? VAlign::Center : VAlign::Top;
  style.wrap = !singleLine;
  style.color = isEnabled(w) ? dc.textColor : systemColor(COLOR_GRAYTEXT);
  style.opaque = dc.bkMode == OPAQUE;
  style.background = dc.bkColor;
  drawText(cr, w.text, fontOf(w), RECT{0, 0, width, height}, style);
}

void paintEdit(Window& w, cairo_t* cr, const DeviceContext& dc, COLORREF background, int width, int height,
               bool focused) {
  fill(cr, 0, 0, width, height, background);
  if (bordered(w)) {
    edge(cr, width, height, false);
    fill(cr, 1, 1, width - 2, 1, systemColor(COLOR_3DDKSHADOW));
    fill(cr, 1, 1, 1, height - 2, systemColor(COLOR_3DDKSHADOW));
  }
  RECT box = editTextBox(w);
  TextLine line(w.text, fontOf(w), cr);
  int x = editTextOrigin(w, line);
  if (dc.bkMode == OPAQUE && !w.text.empty()) {
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_clip(cr);
    fill(cr, x, box.top, line.width(), line.height(), dc.bkColor);
    cairo_restore(cr);
  }
  line.draw(cr, x, box.top, isEnabled(w) ? dc.textColor : systemColor(COLOR_GRAYTEXT), box);
  if (!focused || (w.style & ES_READONLY) != 0) return;
  auto [first, last] = editSelection(w);
  if (first != last) {
    // The selected characters: light text on the highlight, over the same glyphs.
    RECT selected{std::max<LONG>(box.left, x + line.caretX(first)), box.top,
                  std::min<LONG>(box.right, x + line.caretX(last)),
                  std::min<LONG>(box.bottom, box.top + line.height())};
    if (selected.right > selected.left) {
      fill(cr, selected.left, selected.top, selected.right - selected.left, selected.bottom - selected.top,
           systemColor(COLOR_HIGHLIGHT));
      line.draw(cr, x, box.top, systemColor(COLOR_HIGHLIGHTTEXT), selected);
    }
  }
  int inset = box.top;
  // Inside the field, even one too narrow to show any text.
  int caret = std::max<int>(box.left, std::min<int>(x + line.caretX(w.caret), box.right - 1));
  fill(cr, caret, inset + 1, 1, height - 2 * inset - 2, dc.textColor);
}

void paintButton(Window& w, cairo_t* cr, int width, int height, bool focused) {
  fill(cr, 0, 0, width, height, systemColor(COLOR_BTNFACE));
  bool isDefault = (w.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  if (isDefault) {
    fill(cr, 0, 0, width, height, RGB(0, 0, 0));
    cairo_save(cr);
    cairo_translate(cr, 1, 1);
    fill(cr, 0, 0, width - 2, height - 2, systemColor(COLOR_BTNFACE));
    edge(cr, width - 2, height - 2, !w.pushed);
    cairo_restore(cr);
  } else {
    edge(cr, width, height, !w.pushed);
  }
  // A button held down shows its face sunk in: edges reversed, picture and text one pixel down.
  cairo_save(cr);
  if (w.pushed) cairo_translate(cr, 1, 1);
  cairo_surface_t* image = imageOf(w);
  if (image != nullptr && (w.style & (BS_ICON | BS_BITMAP)) != 0) {
    cairo_save(cr);
    cairo_translate(cr, 2, 2);
    drawImage(cr, image, width - 4, height - 4, true, !isEnabled(w));
    cairo_restore(cr);
  } else {
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Center;
    style.color = isEnabled(w) ? systemColor(COLOR_BTNTEXT) : systemColor(COLOR_GRAYTEXT);
    drawText(cr, w.text, fontOf(w), RECT{2, 2, width - 2, height - 2}, style);
  }
  cairo_restore(cr);
  if (focused) {
    // The dotted focus rectangle inside the edge.
    cairo_save(cr);
    setSourceColor(cr, RGB(0, 0, 0));
    double dash[] = {1.0, 1.0};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 3.5, 3.5, width - 7, height - 7);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

}  // namespace

void paintFrame(Window& top) {
  if (!top.surface) resizeSurface(top);
  cairo_t* cr = cairo_create(top.surface.get());
  int width = top.rect.right - top.rect.left;
  int height = top.rect.bottom - top.rect.top;
  FrameInsets insets = frameInsets(top);
  COLORREF border = systemColor(COLOR_WINDOWFRAME);
  fill(cr, 0, 0, width, insets.top, border);
  fill(cr, 0, 0, insets.left, height, border);
  fill(cr, width - insets.right, 0, insets.right, height, border);
  fill(cr, 0, height - insets.bottom, width, insets.bottom, border);
  if ((top.style & WS_CAPTION) == WS_CAPTION) {
    int side = insets.left;
    int captionTop = insets.top - kCaptionHeight;
    fill(cr, side, captionTop, width - 2 * side, kCaptionHeight, systemColor(COLOR_ACTIVECAPTION));
    TextStyle style;
    style.valign = VAlign::Center;
    style.color = systemColor(COLOR_CAPTIONTEXT);
    FontSpec captionFont{"MS Shell Dlg", 9, 400, false};
    int closeWidth = (top.style & WS_SYSMENU) != 0 ? kCaptionHeight + 4 : 0;
    drawText(cr, top.text, captionFont,
             RECT{side + 6, captionTop, width - side - closeWidth, captionTop + kCaptionHeight}, style);
    if ((top.style & WS_SYSMENU) != 0) {
      // The close box: a cross.
      double cx = width - side - kCaptionHeight / 2.0 - 2, cy = captionTop + kCaptionHeight / 2.0;
      setSourceColor(cr, systemColor(COLOR_CAPTIONTEXT));
      cairo_set_line_width(cr, 1.5);
      cairo_move_to(cr, cx - 4, cy - 4);
      cairo_line_to(cr, cx + 4, cy + 4);
      cairo_move_to(cr, cx + 4, cy - 4);
      cairo_line_to(cr, cx - 4, cy + 4);
      cairo_stroke(cr);
    }
  }
  cairo_destroy(cr);
}

void paintControl(Window& control, HDC handle, HBRUSH brush) {
  DeviceContext* dc = findDC(handle);
  if (dc == nullptr || dc->cr == nullptr) return;
  cairo_t* cr = dc->cr;
  int width = control.rect.right - control.rect.left;
  int height = control.rect.bottom - control.rect.top;
  const Brush* b = findBrush(brush);
  COLORREF background = b != nullptr ? b->color : systemColor(COLOR_BTNFACE);
  Window* top = topLevelOf(control.handle);
  bool focused = top != nullptr && top->focus == control.handle;
  cairo_save(cr);
  switch (control.kind) {
    case WindowKind::Static:
      paintStatic(control, cr, *dc, background, width, height);
      break;
    case WindowKind::Edit:
      paintEdit(control, cr, *dc, background, width, height, focused);
      break;
    case WindowKind::Button:
      paintButton(control, cr, width, height, focused);
      break;
    case WindowKind::Dialog:
      break;
  }
  cairo_restore(cr);
}

}  // namespace platform::ui
