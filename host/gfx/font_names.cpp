#include "gfx/font_names.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <tuple>

#include "text/utf.h"

namespace hostcad::gfx {
namespace {

// What a font name asks for, as a fontconfig pattern.
struct Stand {
  // Must be lower case and without folder, because lookUp compares it byte for byte with a name
  // already lowered.
  const char* name;
  // Points at a string literal, so the pointer lookUp returns stays valid after the call.
  const char* pattern;
};

// SHX text fonts by their look: stroke fonts drawn with serifs or without.
constexpr Stand kShxFonts[] = {
    {"txt.shx", "sans-serif"},
    {"simplex.shx", "sans-serif"},
    {"romans.shx", "sans-serif"},
    {"isocp.shx", "sans-serif"},
    {"isoct.shx", "sans-serif"},
    {"isocp2.shx", "sans-serif"},
    {"iso3098.shx", "sans-serif"},
    {"gbenor.shx", "sans-serif"},
    {"tssdeng.shx", "sans-serif"},
    {"complex.shx", "serif"},
    {"romanc.shx", "serif"},
    {"romand.shx", "serif"},
    {"romant.shx", "serif"},
    {"italic.shx", "serif:italic"},
    {"italicc.shx", "serif:italic"},
    {"italict.shx", "serif:italic"},
    {"gbeitc.shx", "sans-serif:italic"},
    {"monotxt.shx", "monospace"},
    {"scripts.shx", "serif:italic"},
    {"scriptc.shx", "serif:italic"},
};

// SHX big fonts by the script they hold.
constexpr Stand kBigFonts[] = {
    {"gbcbig.shx", "sans-serif:lang=zh-cn"},   {"hztxt.shx", "sans-serif:lang=zh-cn"},
    {"hzfs.shx", "serif:lang=zh-cn"},          {"hztxtb.shx", "sans-serif:lang=zh-cn"},
    {"hzdx.shx", "sans-serif:lang=zh-cn"},     {"tssdchn.shx", "sans-serif:lang=zh-cn"},
    {"chineset.shx", "sans-serif:lang=zh-tw"}, {"bigfont.shx", "sans-serif:lang=ja"},
    {"extfont.shx", "sans-serif:lang=ja"},     {"extfont2.shx", "sans-serif:lang=ja"},
    {"whgtxt.shx", "sans-serif:lang=ko"},      {"whgdtxt.shx", "sans-serif:lang=ko"},
    {"whtgtxt.shx", "sans-serif:lang=ko"},     {"whtmtxt.shx", "sans-serif:lang=ko"},
};

// TrueType files and typefaces of the desktop drawings come from.
constexpr Stand kTrueType[] = {
    {"arial.ttf", "Arial"},
    {"arial", "Arial"},
    {"times.ttf", "Times New Roman"},
    {"times new roman", "Times New Roman"},
    {"cour.ttf", "Courier New"},
    {"courier new", "Courier New"},
    {"simsun.ttc", "serif:lang=zh-cn"},
    {"simsun.ttf", "serif:lang=zh-cn"},
    {"simsun", "serif:lang=zh-cn"},
    {"\xe5\xae\x8b\xe4\xbd\x93", "serif:lang=zh-cn"},  // 宋体
    {"nsimsun", "serif:lang=zh-cn"},
    {"simhei.ttf", "sans-serif:lang=zh-cn"},
    {"simhei", "sans-serif:lang=zh-cn"},
    {"\xe9\xbb\x91\xe4\xbd\x93", "sans-serif:lang=zh-cn"},  // 黑体
    {"simkai.ttf", "serif:lang=zh-cn"},
    {"simfang.ttf", "serif:lang=zh-cn"},
    {"msyh.ttc", "sans-serif:lang=zh-cn"},
    {"microsoft yahei", "sans-serif:lang=zh-cn"},
    {"\xe5\xbe\xae\xe8\xbd\xaf\xe9\x9b\x85\xe9\xbb\x91", "sans-serif:lang=zh-cn"},  // 微软雅黑
};

// Serves a big font missing from kBigFonts, and gives familyList its last family.
constexpr const char* kChineseFallback = "sans-serif:lang=zh-cn";

// Lowers ASCII letters only. Bytes from 0x80 up belong to multi-byte UTF-8 characters and pass
// unchanged, so a Chinese typeface still equals its table entry.
std::string lowered(std::u16string_view name) {
  std::string s = platform::toUtf8(std::u16string(name));
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return c < 0x80 ? std::tolower(c) : c; });
  return s;
}

// Drawings name fonts with or without folder and extension ("complex", "fonts\complex.shx").
std::string baseName(std::string s) {
  // Either separator counts, whatever system the drawing came from. A name that ends in a
  // separator becomes empty, which callers treat as no name.
  auto slash = s.find_last_of("/\\");
  if (slash != std::string::npos) s.erase(0, slash + 1);
  return s;
}

// Returns nullptr for a name not in the table, which lets the caller try the next table or take
// its default.
const char* lookUp(const std::string& name, std::span<const Stand> table) {
  for (const auto& stand : table)
    if (name == stand.name) return stand.pattern;
  return nullptr;
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The family fontconfig picks for a pattern ("serif:lang=zh-cn", "Arial").
std::string matchFamily(const std::string& pattern) {
  // Keyed by pattern, so the many font names that share one pattern cost one match.
  static std::map<std::string, std::string> cache;
  auto it = cache.find(pattern);
  if (it != cache.end()) return it->second;
  if (FcInit() == FcFalse) throw std::runtime_error("pictures: fontconfig cannot start");
  Pattern query(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
  // Remains the answer when the pattern does not parse or nothing matches, and is cached like any
  // other.
  std::string family = "sans-serif";
  if (query) {
    // FcFontMatch expects both substitutions beforehand: the configuration's rules, such as family
    // aliases, then defaults for what the pattern leaves unset.
    FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
    FcDefaultSubstitute(query.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, query.get(), &result));
    // Will point into match, which owns the string, so the family is copied before match goes out
    // of scope.
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match.get(), FC_FAMILY, 0, &name) == FcResultMatch)
      family = reinterpret_cast<const char*>(name);
  }
  cache.emplace(pattern, family);
  return family;
}

// Gives the pattern and whether the name was recognised. For example "complex" is looked up as
// "complex.shx" and gives "serif", true; "arial" fails as "arial.shx", then matches as "arial" in
// kTrueType.
std::pair<std::string, bool> mainPattern(std::u16string_view fontFile, std::u16string_view typeface) {
  if (!typeface.empty()) {
    std::string face = lowered(typeface);
    if (const char* p = lookUp(face, kTrueType)) return {p, true};
    // A typeface is a family name fontconfig may know as it is.
    return {platform::toUtf8(std::u16string(typeface)), true};
  }
  std::string file = baseName(lowered(fontFile));
  if (file.empty()) return {"sans-serif", false};
  // Only the SHX and big font lookups use the added extension; kTrueType also holds bare
  // typefaces, so it is searched with the name as written.
  std::string withShx = file.find('.') == std::string::npos ? file + ".shx" : file;
  if (const char* p = lookUp(withShx, kShxFonts)) return {p, true};
  if (const char* p = lookUp(file, kTrueType)) return {p, true};
  // A big font named as the main font still shows its script.
  if (const char* p = lookUp(withShx, kBigFonts)) return {p, true};
  return {"sans-serif", false};
}

}  // namespace

// Skips a family already listed. The names are joined by a bare comma, and SvgCanvas::text splits
// the list at that character.
std::string FontChoice::familyList() const {
  std::string list = mainFamily;
  if (!bigFamily.empty() && bigFamily != mainFamily) list += "," + bigFamily;
  std::string cjk = matchFamily(kChineseFallback);
  if (cjk != mainFamily && cjk != bigFamily) list += "," + cjk;
  return list;
}

FontChoice chooseFonts(std::u16string_view fontFile, std::u16string_view bigFontFile, std::u16string_view typeface) {
  // The key holds the names as given, before lowering, so two spellings of one font get separate
  // entries with equal choices.
  static std::map<std::tuple<std::u16string, std::u16string, std::u16string>, FontChoice> cache;
  auto key = std::make_tuple(std::u16string(fontFile), std::u16string(bigFontFile), std::u16string(typeface));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;

  FontChoice choice;
  auto [pattern, known] = mainPattern(fontFile, typeface);
  choice.mainFamily = matchFamily(pattern);
  choice.mainKnown = known;
  std::string big = baseName(lowered(bigFontFile));
  // Without a big font bigFamily stays empty, and text is then laid out with no separate size for
  // wide characters.
  if (!big.empty()) {
    if (big.find('.') == std::string::npos) big += ".shx";
    const char* bigPattern = lookUp(big, kBigFonts);
    // An unlisted big font is shown with the Chinese pattern, and bigKnown stays false to tell the
    // caller so.
    choice.bigFamily = matchFamily(bigPattern != nullptr ? bigPattern : kChineseFallback);
    choice.bigKnown = bigPattern != nullptr;
  }
  cache.emplace(key, choice);
  return choice;
}

}  // namespace hostcad::gfx
