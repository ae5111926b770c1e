// What acedInitGet set up for the next input call, and the text of the last keyword answer.
#pragma once

#include <string>

#include "editor/keywords.h"

namespace hostcad::editor {

struct PromptState {
  int controlBits = 0;
  KeywordList keywords;
  std::u16string lastKeyword;
};

PromptState& promptState();

// The settings of acedInitGet hold for one input call; this takes them and clears them.
PromptState takeInitGet();

}  // namespace hostcad::editor
