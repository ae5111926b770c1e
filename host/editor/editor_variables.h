// The system variables that live in the drawing and the editor rather than in the table (the
// current UCS, the model or paper space of the drawing) and those of selection and object snap
// (the pick box, the aperture, whether typed coordinates snap).
#pragma once

namespace hostcad::editor {

void defineEditorVariables();

}  // namespace hostcad::editor
