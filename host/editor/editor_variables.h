// The system variables that live in the drawing and the editor rather than in the table: the
// current UCS, the model or paper space of the drawing, the pick box.
#pragma once

namespace hostcad::editor {

void defineEditorVariables();

}  // namespace hostcad::editor
