// What the prompt being asked takes besides typed text, for a front end that can answer with the
// pointer: a point (a click, with a rubber band from the base point when there is one), the
// opposite corner of a window (a rectangle from the first corner), or objects to select.
#pragma once

#include <optional>

#include "cad/geometry.h"

namespace hostcad::editor {

enum class PromptKind { Text, Point, Corner, Selection };

struct PromptContext {
  PromptKind kind = PromptKind::Text;
  std::optional<AcGePoint3d> baseWorld;
};

PromptContext currentPromptContext();

// Sets what the prompts asked while it lives take; the one before comes back when it goes, so
// that a point asked inside a selection does not leave the selection without its context.
class ScopedPromptContext {
 public:
  explicit ScopedPromptContext(PromptContext context);
  ~ScopedPromptContext();
  ScopedPromptContext(const ScopedPromptContext&) = delete;
  ScopedPromptContext& operator=(const ScopedPromptContext&) = delete;

 private:
  PromptContext previous_;
};

}  // namespace hostcad::editor
