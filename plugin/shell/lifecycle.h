// What the module does when the host initialises and unloads it.
#pragma once

void initApplication(void* appId);
void unloadApplication();
