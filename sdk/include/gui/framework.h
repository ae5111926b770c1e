// Everything of the dialog framework a module's dialogs use.
#pragma once

#include "gui/cmd_target.h"
#include "gui/controls.h"
#include "gui/cstring.h"
#include "gui/dialog.h"
#include "gui/extension_module.h"
#include "gui/gdi.h"
#include "gui/host_dialogs.h"
#include "gui/image.h"
#include "gui/object.h"
#include "gui/win_app.h"
#include "gui/wnd.h"
