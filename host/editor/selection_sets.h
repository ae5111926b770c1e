// The selection sets alive in the editor, the names by which they and entities are passed to
// modules, the previous set and the pick-first set.
#pragma once

#include <vector>

#include "cad/db_object_id.h"
#include "cad/result_buffer.h"
#include "editor/selection_set.h"

namespace hostcad::editor {

using Selection = std::vector<AcDbObjectId>;

// A new set holding the members; name receives its name.
void newSelectionSet(const Selection& members, ads_name name);
// Null when the name names no live set.
SelectionSet* findSelectionSet(const ads_name name);
bool freeSelectionSet(const ads_name name);
// How many sets are alive (sets a module forgot to free stay until the editor ends).
int liveSelectionSetCount();

// An entity's name is its drawing and its handle, so a stale name is recognised as such.
void entityName(AcDbObjectId id, ads_name name);
// Null when the name names no object of an open drawing.
AcDbObjectId entityFromName(const ads_name name);

// The set the last completed selection made, for "Previous".
void setPreviousSelection(const Selection& members);
Selection previousSelection();

// The pick-first set: made between commands, taken by the next command that was registered
// to use it. Taking it empties it; any other command makes it lapse.
void setPickFirstSelection(const Selection& members);
Selection takePickFirstSelection();
bool hasPickFirstSelection();

// Objects shown highlighted while a selection is made (when HIGHLIGHT is 1).
bool isHighlighted(AcDbObjectId id);
void setHighlighted(const Selection& members);

}  // namespace hostcad::editor
