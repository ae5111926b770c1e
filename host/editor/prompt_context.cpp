#include "editor/prompt_context.h"

namespace hostcad::editor {

namespace {

PromptContext& current() {
  static PromptContext context;
  return context;
}

}  // namespace

PromptContext currentPromptContext() { return current(); }

ScopedPromptContext::ScopedPromptContext(PromptContext context) : previous_(current()) { current() = context; }

ScopedPromptContext::~ScopedPromptContext() { current() = previous_; }

}  // namespace hostcad::editor
