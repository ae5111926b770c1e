/*
 * Connects the window system and the command line through callbacks, so that both draw on one
 * input stream and write to the same output. Window messages run at two points here: after a
 * window line is handled and after each command.
 */
#include "app/window_wiring.h"

#include <iostream>

#include "editor/command_line.h"
#include "editor/command_loop.h"
#include "editor/input_stream.h"
#include "ui/script_driver.h"

// fontconfig and pango keep their caches until the process ends; that is not a leak of ours.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libpango\n"; }
#endif

namespace hostcad::app {

void joinWindowSystem() {
  auto& input = editor::InputStream::instance();
  // The callback holds a reference to the stream, and it reads with an empty prompt.
  platform::setLineSource([&input] { return input.rawLine(""); });
  platform::setScriptOutput(std::cout, std::cerr);
  input.setWindowLineHandler([](const std::string& line) {
    // Flushed before and after, so that buffered text keeps its place among what is written to
    // std::cerr.
    std::cout.flush();
    platform::handleScriptLine(line, std::cout, std::cerr);
    std::cout.flush();
    platform::runPendingWindowMessages();
    editor::startNewLine();
  });
  editor::setAfterCommandHook([] { platform::runPendingWindowMessages(); });
}

void finishWindowInput() {
  std::cout.flush();
  platform::onInputEnd(std::cerr);
}

int windowErrorCount() { return platform::windowScriptErrorCount(); }

}  // namespace hostcad::app
