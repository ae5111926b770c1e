// The user's object selection at the "Select objects: " prompt: picks, windows, crossings,
// ALL, Last, Previous, and Remove and Add modes, until Enter (or, for a single selection,
// until one step caught something).
#pragma once

#include "cad/result_buffer.h"
#include "editor/selection_sets.h"

namespace hostcad::editor {

enum class SelectionSteps { UntilEnter, Single };

struct SelectionOutcome {
  bool cancelled = false;
  Selection members;
};

SelectionOutcome promptForSelection(SelectionSteps steps, const resbuf* filter);

// The last entity of the current space that passes the filter.
Selection lastEntity(const resbuf* filter);

// What a host command edits: the pick-first set when the command takes it, or what the user
// selects; empty after Esc or an empty selection.
Selection selectObjects(const resbuf* filter = nullptr);

}  // namespace hostcad::editor
