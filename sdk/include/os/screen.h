// System metrics: the size of the screen that the window system reports.
#pragma once

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80

// Sizes in pixels; an index that is not listed above gives 0.
int GetSystemMetrics(int index);
