#include "editor/keywords.h"

#include "text/utf.h"

namespace hostcad::editor {

namespace {

std::u16string capitals(const std::u16string& keyword) {
  std::u16string letters;
  for (char16_t c : keyword) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) letters += c;
  }
  return letters;
}

}  // namespace

KeywordList::KeywordList(std::u16string_view list) {
  std::u16string word;
  for (char16_t c : std::u16string(list) + u" ") {
    if (c == u' ' || c == u',') {
      // "_" starts the list of global names, which map one to one onto the local ones.
      if (word == u"_") break;
      if (!word.empty()) keywords_.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
}

std::optional<std::u16string> KeywordList::match(std::u16string_view answer) const {
  if (answer.empty()) return std::nullopt;
  for (const auto& keyword : keywords_) {
    if (platform::equalsNoCase(keyword, answer)) return keyword;
  }
  // The capitals are what must be typed; the keyword's letters after them may follow ("eXit":
  // "x", "xi", "xit").
  for (const auto& keyword : keywords_) {
    std::u16string abbreviation = capitals(keyword);
    std::size_t start = abbreviation.empty() ? 0 : keyword.find(abbreviation.front());
    if (abbreviation.empty()) abbreviation = keyword.substr(0, 1);
    std::u16string_view rest = std::u16string_view(keyword).substr(start);
    if (answer.size() >= abbreviation.size() && answer.size() <= rest.size() &&
        platform::equalsNoCase(rest.substr(0, answer.size()), answer))
      return keyword;
  }
  return std::nullopt;
}

}  // namespace hostcad::editor
