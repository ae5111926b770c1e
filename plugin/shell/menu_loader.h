// Queues the loading of the menu script that lies beside the module, for every drawing.
#pragma once

#include "gui/cstring.h"

// The drive and folder of the module's own file, ending in a separator.
CString moduleFolder();
// The expression that loads the script at path, or empty when it would not fit the
// expression buffer.
CString menuLoadExpression(const CString& scriptPath);
void loadMenuScript();
