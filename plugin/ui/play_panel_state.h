// The module-wide record of player panels: the newest one the play command opened, and every
// panel whose window is open, so that none outlives the module.
#pragma once

class CPlay;

// The newest panel the play command opened, or null. Only the play command sets it and only
// the unload step clears it; a panel that closes leaves it as it is.
extern CPlay* playPanel;

// A panel is open from its initialisation until it is destroyed.
void rememberOpenPlayPanel(CPlay* panel);
void forgetOpenPlayPanel(CPlay* panel);

// Closes every open panel as its close box would (stopping playback, remembering its place,
// deleting its file, freeing it). The module calls this when it is unloaded.
void closeOpenPlayPanels();
