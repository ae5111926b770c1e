#include "editor/command_loop.h"

#include <exception>

#include "cad/ed_command_stack.h"
#include "cad/rx_dictionary.h"
#include "editor/command_line.h"
#include "editor/input_stream.h"
#include "text/utf.h"

namespace hostcad::editor {

namespace {

bool& quitFlag() {
  static bool flag = false;
  return flag;
}

AcEdCommandStack* commandStack() { return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK)); }

}  // namespace

void requestQuit() { quitFlag() = true; }
bool quitRequested() { return quitFlag(); }

bool runCommand(const std::string& name) {
  AcEdCommandStack* stack = commandStack();
  AcEdCommand* command = stack != nullptr ? stack->lookupCmd(platform::fromUtf8(name).c_str()) : nullptr;
  if (command == nullptr) return false;
  try {
    command->functionAddr()();
  } catch (const std::exception& error) {
    reportError(name + ": " + error.what());
    InputStream::instance().discardPending();
  }
  return true;
}

void runCommandLoop() {
  InputStream& input = InputStream::instance();
  while (!quitRequested()) {
    std::optional<std::string> name = input.answer("Command: ", AnswerMode::Word);
    if (!name) break;
    if (name->empty()) continue;
    if (!runCommand(*name)) {
      reportError("Unknown command \"" + *name + "\".");
      input.discardPending();
    }
  }
}

}  // namespace hostcad::editor
