// The command line's output: everything modules and commands print goes to standard output
// as UTF-8; the host's own errors go to standard error and are counted.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hostcad::editor {

void writeText(std::u16string_view text);
void writeUtf8(std::string_view text);
// Ends the current output line unless it is already ended.
void startNewLine();
bool atLineStart();
// Output of its own (a terminal echoing a typed line) ended the line.
void markLineStart();

// A front end that shows the transcript in a window of its own sees all output here too, as it
// is written, with whether it is an error.
using OutputObserver = std::function<void(std::string_view text, bool isError)>;
void setOutputObserver(OutputObserver observer);

// An error of the host's own: printed to standard error on a line of its own.
void reportError(std::string_view message);
int errorCount();
// A warning of the host's own: where errors go, but no error of the session.
void reportWarning(std::string_view message);

}  // namespace hostcad::editor
