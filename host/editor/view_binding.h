// Joins the editor to the view the graphics part keeps: display coordinates, the pick box, the
// view's system variables and the viewport table's "*Active" record follow the current view.
#pragma once

namespace hostcad::editor {

void bindEditorToView();

}  // namespace hostcad::editor
