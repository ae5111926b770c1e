#include "editor/command_loop.h"

#include <exception>
#include <vector>

#include "cad/ed_command_stack.h"
#include "cad/ed_output.h"
#include "cad/host_app_services.h"
#include "cad/rx_dictionary.h"
#include "db/undo_log.h"
#include "editor/command_line.h"
#include "editor/input_stream.h"
#include "editor/system_variables.h"
#include "rx/demand_loader.h"
#include "rx/module_calls.h"
#include "text/utf.h"

namespace hostcad::editor {

namespace {

bool& quitFlag() {
  static bool flag = false;
  return flag;
}

CommandLineHooks& hooks() {
  static CommandLineHooks h;
  return h;
}

std::function<void()>& afterCommand() {
  static std::function<void()> hook;
  return hook;
}

struct Running {
  std::vector<const AcEdCommand*> commands;
  long serial = 0;
};

Running& running() {
  static Running r;
  return r;
}

// Marks a command as running for the length of its handler, whichever way the handler ends.
// What the command changes in the working drawing is one undo step.
class RunningScope {
 public:
  // The serial goes up before the handler runs, so commandSerial() already gives this command's
  // number inside it. It never goes down: if the first command runs a second inside it, the serial
  // stays 2 after the second ends.
  explicit RunningScope(const AcEdCommand* command) {
    ++running().serial;
    running().commands.push_back(command);
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    db::UndoLog::beginGroup(database, platform::toUtf8(command->globalName()));
  }
  ~RunningScope() {
    db::UndoLog::endGroup();
    running().commands.pop_back();
  }
  // A copy would end the undo group and pop the command a second time.
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;
};

AcEdCommandStack* commandStack() { return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK)); }

}  // namespace

void setCommandLineHooks(CommandLineHooks h) { hooks() = std::move(h); }

void setAfterCommandHook(std::function<void()> hook) { afterCommand() = std::move(hook); }

void requestQuit() { quitFlag() = true; }
bool quitRequested() { return quitFlag(); }

const AcEdCommand* runningCommand() { return running().commands.empty() ? nullptr : running().commands.back(); }

long commandSerial() { return running().serial; }

namespace {

// The command of a typed name; a module that registered it for loading on demand comes in now.
AcEdCommand* findCommand(const std::string& name) {
  AcEdCommandStack* stack = commandStack();
  std::u16string typed = platform::fromUtf8(name);
  AcEdCommand* command = stack != nullptr ? stack->lookupCmd(typed.c_str()) : nullptr;
  if (command == nullptr) {
    rx::ModuleResult loaded = rx::loadModuleForCommand(name);
    if (!loaded.ok && !loaded.message.empty()) reportError(loaded.message);
    if (loaded.ok && stack != nullptr) command = stack->lookupCmd(typed.c_str());
  }
  return command;
}

void runCommandItself(AcEdCommand* command, const std::string& name) {
  try {
    RunningScope scope(command);
    command->functionAddr()();
  } catch (const std::exception& error) {
    reportError(name + ": " + error.what());
    InputStream::instance().discardPending();
  } catch (...) {
    // A module's command may throw anything; it ends that command only.
    reportError(name + ": threw " + rx::describeCurrentException());
    InputStream::instance().discardPending();
  }
  if (afterCommand()) afterCommand()();
}

// 'NAME typed at a prompt of a running command: a transparent command runs, and the prompt is
// asked again; any other command is refused as CAD programs refuse it.
void runTransparently(const std::string& name) {
  AcEdCommand* command = findCommand(name);
  if (command == nullptr) {
    reportError("Unknown command \"" + name + "\".");
    return;
  }
  if ((command->commandFlags() & ACRX_CMD_TRANSPARENT) == 0) {
    acutPrintf(u"\n** That command may not be invoked transparently **\n");
    return;
  }
  // One transparent command at a time: the command it interrupted may not be re-entered.
  static bool runningTransparently = false;
  if (runningTransparently) {
    acutPrintf(u"\n** Transparent commands cannot be nested **\n");
    return;
  }
  const AcEdCommand* resumed = runningCommand();
  runningTransparently = true;
  struct Reset {
    ~Reset() { runningTransparently = false; }
  } reset;
  runCommandItself(command, name);
  if (resumed != nullptr) acutPrintf(u"\nResuming %s command.\n", resumed->globalName());
}

}  // namespace

bool runCommand(const std::string& typed) {
  // At the command prompt a leading apostrophe asks for nothing more than the command.
  std::string name = typed.size() > 1 && typed[0] == '\'' ? typed.substr(1) : typed;
  AcEdCommand* command = findCommand(name);
  if (command == nullptr) {
    if (hooks().unknownCommand && hooks().unknownCommand(name)) return true;
    // A system variable's name asks for its new value, as SETVAR would, or shows the value of
    // one that is only read.
    const std::u16string variable = platform::fromUtf8(name);
    if (!sysVar(variable)) return false;
    const char* asked = isReadOnlySysVar(variable) ? "GETVAR" : "SETVAR";
    AcEdCommand* asking = findCommand(asked);
    if (asking == nullptr) return false;
    InputStream::instance().inject({name});
    runCommandItself(asking, asked);
    return true;
  }
  runCommandItself(command, name);
  return true;
}

void runCommandLoop() {
  InputStream& input = InputStream::instance();
  input.setTransparentCommandHandler(runTransparently);
  while (!quitRequested()) {
    if (hooks().beforePrompt) hooks().beforePrompt();
    std::optional<std::string> name = input.answer("Command: ", AnswerMode::Command);
    if (!name) break;
    // Enter or Esc at the command prompt asks for nothing.
    if (name->empty() || *name == "^C") continue;
    if ((*name)[0] == '(' && hooks().expression) {
      hooks().expression(*name);
      continue;
    }
    if (!runCommand(*name)) {
      reportError("Unknown command \"" + *name + "\".");
      input.discardPending();
    }
  }
}

}  // namespace hostcad::editor
