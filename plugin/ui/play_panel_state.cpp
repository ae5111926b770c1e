#include "ui/play_panel_state.h"

CPlay* playPanel = nullptr;
