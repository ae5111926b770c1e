// Joins the editor to the view the graphics part keeps: display coordinates, the pick box, the
// view's system variables and the viewport table's "*Active" record follow the current view.
#pragma once

namespace hostcad::editor {

void bindEditorToView();

// The current view of a drawing just opened: its "*Active" viewport as the file keeps it, or,
// when the file keeps none (or only the defaults of a new drawing), its extents.
void showOpenedDrawingAsSaved();

}  // namespace hostcad::editor
