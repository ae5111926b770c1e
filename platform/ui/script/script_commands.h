// One window line: "~click ID", "~type ID TEXT", "~key NAME", "~close", "~wait SECONDS",
// "~snapshot FILE.png", "~dump", "~window CAPTION-OR-ID".
#pragma once

#include <ostream>
#include <string>

namespace platform::ui {

// False, with the reason on err naming the line, when it could not be done.
bool runWindowLine(const std::string& line, std::ostream& out, std::ostream& err);

}  // namespace platform::ui
