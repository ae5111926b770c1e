#include "commands/commands.h"

void deleteCommand() {}
