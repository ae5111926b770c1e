// Keyword lists as acedInitGet takes them ("Set Width eXit"): a typed answer names a keyword
// by the keyword itself, by its capital letters, or by anything between the two.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hostcad::editor {

class KeywordList {
 public:
  KeywordList() = default;
  explicit KeywordList(std::u16string_view list);
  bool empty() const { return keywords_.empty(); }
  // The keyword an answer names, if any.
  std::optional<std::u16string> match(std::u16string_view answer) const;

 private:
  std::vector<std::u16string> keywords_;
};

}  // namespace hostcad::editor
