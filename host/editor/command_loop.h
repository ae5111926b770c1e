// The "Command:" loop: reads command names from the input stream and runs them.
#pragma once

#include <functional>
#include <string>

class AcEdCommand;

namespace hostcad::editor {

// Runs commands until the input ends or a command asks to quit.
void runCommandLoop();
// Runs one command by its typed name; false when no such command exists.
bool runCommand(const std::string& name);
void requestQuit();
bool quitRequested();

// The command that runs now (the innermost, when one runs inside another); null between commands.
const AcEdCommand* runningCommand();
// How many commands have started; a command's number is the count when it started.
long commandSerial();

// Hooks through which the LISP evaluator joins the command line without the editor knowing it:
// what runs before each "Command:" prompt (queued expressions), what a name no command has
// may still mean (a c: function), and what a typed "(" starts (an expression, given as its
// whole line; the hook reads on if the expression goes on).
struct CommandLineHooks {
  std::function<void()> beforePrompt;
  std::function<bool(const std::string& name)> unknownCommand;
  std::function<void(const std::string& text)> expression;
};
void setCommandLineHooks(CommandLineHooks hooks);

// What runs after every command and every window line (the windows' pending messages).
void setAfterCommandHook(std::function<void()> hook);

}  // namespace hostcad::editor
