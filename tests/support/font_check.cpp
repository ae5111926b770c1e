#include "font_check.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace testfonts {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::string familyOf(const std::string& pattern) {
  Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
  if (!wanted) return {};
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
  FcChar8* family = nullptr;
  if (!found || FcPatternGetString(found.get(), FC_FAMILY, 0, &family) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(family);
}

}  // namespace

std::string fontProblem(const std::string& pattern, const std::string& family, const std::string& package) {
  const std::string found = familyOf(pattern);
  if (found == family) return {};
  return "fontconfig gives \"" + (found.empty() ? std::string("no font") : found) + "\" for \"" + pattern +
         "\", where the test measures text in \"" + family + "\"; install the Debian package " + package;
}

}  // namespace testfonts
