// The newest player panel the play command opened, or null.
#pragma once

class CPlay;

extern CPlay* playPanel;
