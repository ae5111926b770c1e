// The height of the next voice mark's icon: derived from the zoom, or chosen by the user, and
// kept from one run of the command to the next while the module is loaded.
#pragma once

extern double currentIconSize;

// Whole hundreds of a twentieth of the view height; 50 for small views.
double defaultIconSize();
// Asks for a height; Enter, Esc or a height of 0.01 or less give a twentieth of the view height.
double askIconSize();
// Whether a layout's paper space (not a viewport in it) is active.
bool isPaperSpace();
