#include "gfx/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

#include "text/utf.h"

namespace hostcad::gfx {
namespace {

// One font map and context for all text of pictures, unhinted so that sizes scale exactly.
// They live to the end of the process, as fontconfig's and pango's own caches do.
struct FontSystem {
  // Declared before context, which is created from it; members are initialised in this order.
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(map);

  FontSystem() {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // At 72 dots per inch a point equals one unit, so font sizes pass through unscaled.
    pango_cairo_context_set_resolution(context, 72);
    // Han characters take their simplified Chinese forms.
    pango_context_set_language(context, pango_language_from_string("zh-cn"));
  }
  ~FontSystem() {
    g_object_unref(context);
    g_object_unref(map);
  }
  FontSystem(const FontSystem&) = delete;
  FontSystem& operator=(const FontSystem&) = delete;
};

FontSystem& fontSystem() {
  static FontSystem system;
  return system;
}

struct DescriptionDeleter {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

struct AttributesDeleter {
  void operator()(PangoAttrList* a) const { pango_attr_list_unref(a); }
};

// Sizes the runs of wide characters of the UTF-8 text so they stand as a big font draws them.
PangoAttrList* wideRunSizes(const std::string& utf8, double wideEm) {
  PangoAttrList* list = pango_attr_list_new();
  double size = kReferenceEm * wideEm;
  std::size_t i = 0, runStart = 0;
  bool inRun = false;
  auto close = [&](std::size_t end) {
    // Within what pango's integer sizes hold, whatever the font reports its capitals to be.
    int scaled = static_cast<int>(std::clamp(size * PANGO_SCALE, 1.0, static_cast<double>(INT_MAX / 2)));
    PangoAttribute* attribute = pango_attr_size_new_absolute(scaled);
    attribute->start_index = static_cast<guint>(runStart);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
  };
  while (i < utf8.size()) {
    std::size_t start = i;
    auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i = std::min(utf8.size(), i + length);
    bool wide = isWideCharacter(c);
    if (wide && !inRun) runStart = start;
    if (!wide && inRun) close(start);
    inRun = wide;
  }
  if (inRun) close(utf8.size());
  return list;
}

}  // namespace

// Covers Han, kana, Hangul syllables and full-width forms. SvgCanvas::text uses the same test, so
// both split a text into the same runs.
bool isWideCharacter(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFF);
}

double wideEmPerEm(const FontChoice& fonts) {
  // An ideograph's ink is about 0.88 of its em; it stands a little above the capitals.
  constexpr double kWideHeightPerCap = 1.02;
  constexpr double kWideInkPerEm = 0.88;
  // With a capital height of 0.7 em this gives 0.7 * 1.02 / 0.88, about 0.81.
  return capHeightPerEm(fonts) * kWideHeightPerCap / kWideInkPerEm;
}

TextLayout::TextLayout(std::u16string_view text, const FontChoice& fonts)
    : layout_(pango_layout_new(fontSystem().context)) {
  std::unique_ptr<PangoFontDescription, DescriptionDeleter> description(pango_font_description_new());
  std::string families = fonts.familyList();
  pango_font_description_set_family(description.get(), families.c_str());
  // An absolute size is in pango units and is not converted by the resolution.
  pango_font_description_set_absolute_size(description.get(), kReferenceEm * PANGO_SCALE);
  pango_layout_set_font_description(layout_, description.get());
  std::string utf8 = platform::toUtf8(std::u16string(text));
  pango_layout_set_text(layout_, utf8.c_str(), static_cast<int>(utf8.size()));
  // Line breaks in the text do not start a new line, so one baseline holds for all of it.
  pango_layout_set_single_paragraph_mode(layout_, TRUE);
  if (!fonts.bigFamily.empty()) {
    // The layout keeps its own reference to the list, so ours is dropped at the end of the block.
    std::unique_ptr<PangoAttrList, AttributesDeleter> sizes(wideRunSizes(utf8, wideEmPerEm(fonts)));
    pango_layout_set_attributes(layout_, sizes.get());
  }

  PangoRectangle ink, logical;
  pango_layout_get_extents(layout_, &ink, &logical);
  double unit = PANGO_SCALE * kReferenceEm;
  baseline_ = pango_layout_get_baseline(layout_) / unit;
  advance_ = logical.width / unit;
  // Blank text, such as spaces, has an advance but no ink, so the ink fields keep their initial
  // values.
  if (ink.width > 0) {
    inkLeft_ = ink.x / unit;
    inkRight_ = (ink.x + ink.width) / unit;
    // Pango measures down from the top of the layout; subtracting from the baseline gives heights
    // above it, negative for what hangs below.
    inkTop_ = baseline_ - ink.y / unit;
    inkBottom_ = baseline_ - (ink.y + ink.height) / unit;
  }
}

TextLayout::~TextLayout() { g_object_unref(layout_); }

double capHeightPerEm(const FontChoice& fonts) {
  // The main family is the whole key, since the big font plays no part in the measurement.
  static std::map<std::string, double> cache;
  auto it = cache.find(fonts.mainFamily);
  if (it != cache.end()) return it->second;
  // The big family stays empty on purpose: otherwise the TextLayout below would ask for
  // wideEmPerEm, which calls this function again without end.
  FontChoice latin;
  latin.mainFamily = fonts.mainFamily;
  TextLayout capital(u"H", latin);
  // An "H" with almost no ink above the baseline gives no usable height, so a typical 0.7 is
  // taken, which also keeps later divisions away from zero.
  double ratio = capital.inkTop() > 0.05 ? capital.inkTop() : 0.7;
  cache.emplace(fonts.mainFamily, ratio);
  return ratio;
}

}  // namespace hostcad::gfx
