/*
 * Runs the settings tool from the command line by splitting one typed line into arguments. The
 * tool writes into two string streams; its output is shown first and its problems are then
 * reported as an error.
 */
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "editor/command_line.h"
#include "editor/input_stream.h"
#include "os/reg_tool.h"

namespace hostcad::commands {

namespace {

// The same settings tool as `hostcad reg`, with its arguments on one line: REG query HKCU\Software\Pellox3
void regCommand() {
  auto line = editor::InputStream::instance().answer("reg query|set|delete|export ...: ", editor::AnswerMode::Line);
  if (!line || line->empty()) return;
  std::vector<std::string> args;
  std::istringstream words(*line);
  // Words are split at white space only. A typed pair of quotes stands for an empty argument, so a
  // "" b gives three arguments, the second empty.
  for (std::string word; words >> word;) args.push_back(word == "\"\"" ? std::string() : word);
  std::ostringstream out;
  std::ostringstream err;
  platform::runRegTool(args, out, err);
  editor::startNewLine();
  editor::writeUtf8(out.str());
  std::string problems = err.str();
  if (!problems.empty()) {
    if (problems.back() == '\n') problems.pop_back();
    editor::reportError(problems);
  }
}

}  // namespace

void registerRegistryCommands() { addHostCommand(u"REG", regCommand); }

}  // namespace hostcad::commands
