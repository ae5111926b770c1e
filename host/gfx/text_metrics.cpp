#include "gfx/text_metrics.h"

#include <string>
#include <unordered_map>

#include "gfx/text_layout.h"

namespace hostcad::gfx {
namespace {

// Enough for every distinct label of a large drawing; past it the cache starts afresh.
constexpr std::size_t kMostKept = 8192;

}  // namespace

TextMetrics measureText(std::u16string_view text, const FontChoice& fonts) {
  static std::unordered_map<std::u16string, TextMetrics> kept;
  // The fonts are part of the key: the family list, then a separator no text holds.
  std::string families = fonts.familyList();
  std::u16string key(families.begin(), families.end());
  key += u'\uFFFF';
  key += text;
  auto it = kept.find(key);
  if (it != kept.end()) return it->second;
  TextLayout layout(text, fonts);
  TextMetrics metrics{layout.advance(), layout.inkLeft(), layout.inkRight(), layout.inkTop(), layout.inkBottom()};
  if (kept.size() >= kMostKept) kept.clear();
  kept.emplace(std::move(key), metrics);
  return metrics;
}

}  // namespace hostcad::gfx
