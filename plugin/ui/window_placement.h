// Where the record dialog and the player panel open: the screen position each remembers under
// its own settings key, kept where it can be seen on the primary screen.
#pragma once

#include "gui/framework.h"

// The remembered top-left corner for a window of that width. A left edge off the screen, or
// within 50 pixels of its right edge, centres the window horizontally; a top edge above the
// screen, or lower than 500 pixels above its bottom, moves it to the top.
POINT rememberedPlace(const WCHAR* keyPath, int windowWidth);

// Stores the window's top and left edges (screen pixels) under keyPath.
void rememberPlace(const WCHAR* keyPath, const RECT& windowRect);
