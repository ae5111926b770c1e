#include "commands/commands.h"

void recordAndPlaceCommand() {}
