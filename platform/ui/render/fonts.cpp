#include "ui/render/fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "text/utf.h"
#include "ui/gdi/gdi_objects.h"
#include "ui/render/text_layout_setup.h"

namespace platform::ui {
namespace {

// The dialog typefaces of the desktop the templates were made for, and what stands in for them.
constexpr const char* kAliases = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same"><family>MS Shell Dlg</family>
    <prefer><family>Liberation Sans</family><family>DejaVu Sans</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="same"><family>MS Shell Dlg 2</family>
    <prefer><family>Liberation Sans</family><family>DejaVu Sans</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="same"><family>Microsoft Sans Serif</family>
    <prefer><family>Liberation Sans</family><family>DejaVu Sans</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="same"><family>MS Sans Serif</family>
    <prefer><family>Liberation Sans</family><family>DejaVu Sans</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="same"><family>Tahoma</family>
    <prefer><family>DejaVu Sans</family><family>Liberation Sans</family><family>Noto Sans CJK SC</family></prefer></alias>
</fontconfig>
)";

struct FontSystem {
  PangoFontMap* map = nullptr;
  PangoContext* context = nullptr;
  cairo_font_options_t* options = nullptr;

  FontSystem() {
    if (FcInit() == FcFalse) throw std::runtime_error("window system: fontconfig cannot start");
    // The aliases go into fontconfig's current configuration, not into this font map alone, so
    // they also reach the default map behind the layouts that drawText creates.
    FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kAliases), FcTrue);
    map = pango_cairo_font_map_new();
    context = pango_font_map_create_context(map);
    options = cairo_font_options_create();
    // Whole-pixel advances, as the desktop's text measures, so sizes do not drift.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Hinted metrics round glyph advances to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context, options);
    pango_cairo_context_set_resolution(context, 96);
  }
  ~FontSystem() {
    cairo_font_options_destroy(options);
    g_object_unref(context);
    g_object_unref(map);
  }
  FontSystem(const FontSystem&) = delete;
  FontSystem& operator=(const FontSystem&) = delete;
};

// Built on the first call. If the constructor throws, the static stays uninitialised and the next
// call tries again.
FontSystem& fonts() {
  static FontSystem system;
  return system;
}

struct DescriptionDeleter {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using Description = std::unique_ptr<PangoFontDescription, DescriptionDeleter>;

Description describe(const FontSpec& font) {
  Description d(pango_font_description_new());
  pango_font_description_set_family(d.get(), font.typeface.c_str());
  // An absolute size is in device units, so the context's resolution does not scale it a second
  // time; fontPixelSize has already converted points at 96 dpi.
  pango_font_description_set_absolute_size(d.get(), fontPixelSize(font.pointSize) * PANGO_SCALE);
  // A weight of 0 means none was given and is drawn as normal, 400.
  pango_font_description_set_weight(d.get(), static_cast<PangoWeight>(font.weight == 0 ? 400 : font.weight));
  pango_font_description_set_style(d.get(), font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

}  // namespace

// Adding 36, half of 72, rounds to the nearest pixel: 8 points give (768 + 36) / 72 = 11, where
// the exact value is 10.67.
int fontPixelSize(int pointSize) { return (pointSize * 96 + 36) / 72; }

// Results are cached by typeface, size, weight and slant, so each combination is laid out once; a
// change in installed fonts is not noticed while the process runs.
BaseUnits dialogBaseUnits(const FontSpec& font) {
  static std::map<std::tuple<std::string, int, int, bool>, BaseUnits> cache;
  auto key = std::make_tuple(font.typeface, font.pointSize, font.weight, font.italic);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  FontSystem& system = fonts();
  Description d = describe(font);
  PangoLayout* layout = pango_layout_new(system.context);
  pango_layout_set_font_description(layout, d.get());
  pango_layout_set_text(layout, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  // The height is the Latin face's own, as the template's font would measure.
  PangoFontMetrics* metrics = pango_context_get_metrics(system.context, d.get(), pango_language_from_string("en"));
  int ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics));
  int descent = PANGO_PIXELS(pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  // The average width over the 52 letters, rounded: the division by 26 gives twice the average,
  // and adding 1 before halving rounds it. A width of 338 gives 13, then 14 / 2 = 7, for an exact
  // 6.5.
  BaseUnits units{(width / 26 + 1) / 2, ascent + descent};
  cache.emplace(key, units);
  return units;
}

PangoLayout* newFontLayout(cairo_t* cr, const FontSpec& font) {
  FontSystem& system = fonts();
  PangoLayout* layout = nullptr;
  if (cr != nullptr) {
    layout = pango_cairo_create_layout(cr);
  } else {
    // A context of its own: the shared one measures the dialog base units in its own language.
    PangoContext* screen = pango_font_map_create_context(system.map);
    layout = pango_layout_new(screen);
    g_object_unref(screen);
  }
  PangoContext* context = pango_layout_get_context(layout);
  pango_cairo_context_set_font_options(context, system.options);
  pango_cairo_context_set_resolution(context, 96);
  // Chinese text takes the simplified forms of the CJK fonts.
  pango_context_set_language(context, pango_language_from_string("zh-cn"));
  pango_layout_context_changed(layout);
  Description d = describe(font);
  pango_layout_set_font_description(layout, d.get());
  return layout;
}

void drawText(cairo_t* cr, const std::u16string& text, const FontSpec& font, const RECT& box, const TextStyle& style) {
  if (text.empty()) return;
  PangoLayout* layout = newFontLayout(cr, font);
  std::string utf8 = platform::toUtf8(text);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  int boxWidth = box.right - box.left;
  int boxHeight = box.bottom - box.top;
  pango_layout_set_width(layout, style.wrap ? boxWidth * PANGO_SCALE : -1);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  double x = box.left;
  if (style.halign == HAlign::Center) x = box.left + (boxWidth - width) / 2;
  if (style.halign == HAlign::Right) x = box.right - width;
  if (style.wrap) {
    x = box.left;
    pango_layout_set_alignment(layout, style.halign == HAlign::Center  ? PANGO_ALIGN_CENTER
                                       : style.halign == HAlign::Right ? PANGO_ALIGN_RIGHT
                                                                       : PANGO_ALIGN_LEFT);
  }
  double y = style.valign == VAlign::Center ? box.top + (boxHeight - height) / 2 : box.top;
  cairo_save(cr);
  cairo_rectangle(cr, box.left, box.top, boxWidth, boxHeight);
  cairo_clip(cr);
  if (style.opaque) {
    setSourceColor(cr, style.background);
    cairo_rectangle(cr, style.wrap ? box.left : x, y, style.wrap ? boxWidth : width, height);
    cairo_fill(cr);
  }
  setSourceColor(cr, style.color);
  cairo_move_to(cr, std::floor(x), std::floor(y));
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}

}  // namespace platform::ui
