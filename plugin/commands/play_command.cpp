#include "commands/commands.h"

void playCommand() {}
