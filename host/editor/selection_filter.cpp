/*
 * Decides whether an entity meets a selection filter. The filter is a chain of conditions that
 * must all hold, and passesOne checks each by its type code. Text conditions go through
 * matchesWildcard, which splits the pattern at commas and lets matchesOne try each alternative.
 */
#include "editor/selection_filter.h"

#include <memory>

#include "cad/heap.h"
#include "text/utf.h"

namespace hostcad::editor {

namespace {

// Only the letters a to z are folded; others must match exactly.
char16_t folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool matchesOne(std::u16string_view text, std::u16string_view pattern) {
  // Greedy matching with backtracking to the last star: linear enough for names.
  std::size_t t = 0, p = 0, starP = std::u16string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || folded(pattern[p]) == folded(text[t]))) {
      ++t, ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      // The star is first taken to match nothing, and its place is kept for a later retry.
      starP = p++;
      starT = t;
    } else if (starP != std::u16string_view::npos) {
      // The last star takes in one more character and matching resumes after it. For "AAB" and
      // "*AB", the B fails against the second A, the star takes the first A, and "AB" then
      // matches.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

struct AcdbFreeDeleter {
  void operator()(ACHAR* text) const { acdbFree(text); }
};

bool passesOne(const AcDbEntity& entity, const resbuf& condition) {
  switch (condition.restype) {
    case 0:
    case RTDXF0: {
      const ACHAR* dxfName = entity.isA() != nullptr ? entity.isA()->dxfName() : nullptr;
      return condition.resval.rstring != nullptr && dxfName != nullptr &&
             matchesWildcard(dxfName, condition.resval.rstring);
    }
    case 8: {
      // The string from layer() is released with acdbFree on each way out of the case.
      std::unique_ptr<ACHAR, AcdbFreeDeleter> layer(entity.layer());
      return condition.resval.rstring != nullptr && layer != nullptr &&
             matchesWildcard(layer.get(), condition.resval.rstring);
    }
    case 62:
      return entity.colorIndex() == condition.resval.rint;
    default:
      // Codes the host does not model cannot be matched; such a filter lets nothing through.
      return false;
  }
}

}  // namespace

// One matching alternative is enough: "LINE,ARC" accepts "arc". A comma always separates, so it
// cannot be matched as a character.
bool matchesWildcard(std::u16string_view text, std::u16string_view pattern) {
  while (true) {
    std::size_t comma = pattern.find(u',');
    if (matchesOne(text, pattern.substr(0, comma))) return true;
    if (comma == std::u16string_view::npos) return false;
    pattern.remove_prefix(comma + 1);
  }
}

// A null filter has no conditions and lets every entity through.
bool passesFilter(const AcDbEntity& entity, const resbuf* filter) {
  for (const resbuf* condition = filter; condition != nullptr; condition = condition->rbnext)
    if (!passesOne(entity, *condition)) return false;
  return true;
}

}  // namespace hostcad::editor
