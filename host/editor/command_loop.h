// The "Command:" loop: reads command names from the input stream and runs them.
#pragma once

#include <string>

namespace hostcad::editor {

// Runs commands until the input ends or a command asks to quit.
void runCommandLoop();
// Runs one command by its typed name; false when no such command exists.
bool runCommand(const std::string& name);
void requestQuit();
bool quitRequested();

}  // namespace hostcad::editor
