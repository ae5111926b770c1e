// Driving windows from the host's input: lines that start with '~' address the open windows
// (see docs/ui-scripting.md). One input stream feeds the host and the window system: a modal
// dialog's loop takes its lines from the line source while it runs; between commands the
// host hands every '~' line to handleScriptLine.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace platform {

using LineSource = std::function<std::optional<std::string>()>;

// The host's one input stream; empty optional: the input has ended.
void setLineSource(LineSource nextLine);
// Where a modal loop writes what lines print (~dump) and its errors; std::cout and std::cerr
// until set.
void setScriptOutput(std::ostream& out, std::ostream& err);

// True for a line that the window system takes (its first non-blank character is '~').
bool isWindowLine(const std::string& line);

// Runs one '~' line; false (and a message on err naming the line) when it could not be done.
bool handleScriptLine(const std::string& line, std::ostream& out, std::ostream& err);

// The input has ended: a modal dialog still open is closed with Esc, and err says so.
void onInputEnd(std::ostream& err);

// Runs what the windows have pending (posted messages, paints, due timers); the host calls it
// after every command.
void runPendingWindowMessages();

// Writes a PNG picture of an open window, named by caption or template id (empty: the window
// the lines address now); false with the reason on err.
bool writeWindowPicture(const std::string& window, const std::string& pngPath, std::ostream& err);

// How many window lines have failed so far (a script with failures exits unsuccessfully).
int windowScriptErrorCount();

}  // namespace platform
