// The module's three commands.
#pragma once

void recordAndPlaceCommand();
void playCommand();
void deleteCommand();
