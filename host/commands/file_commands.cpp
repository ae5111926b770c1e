// NEW, OPEN, SAVE and SAVEAS: the open drawing and its file.
#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "docs/drawings.h"
#include "editor/command_line.h"
#include "editor/input_stream.h"

namespace hostcad::commands {

namespace {

// An empty line and an unanswered prompt both come back as nullopt, so callers need one test
// before they touch the drawing.
std::optional<std::string> fileNameAnswer(const std::string& prompt) {
  auto answer = editor::InputStream::instance().answer(prompt, editor::AnswerMode::Line);
  if (!answer || answer->empty()) return std::nullopt;
  return answer;
}

void newCommand() {
  auto& drawings = docs::Drawings::instance();
  // startNew runs only once confirmDiscard returns true; a refusal leaves the open drawing as it
  // is.
  if (!drawings.confirmDiscard()) return;
  drawings.startNew();
}

void openCommand() {
  auto path = fileNameAnswer("Enter name of drawing to open: ");
  if (!path) return;
  auto& drawings = docs::Drawings::instance();
  // The name is asked for first, so an empty answer ends the command before the question about the
  // open drawing comes up.
  if (!drawings.confirmDiscard()) return;
  if (auto error = drawings.open(*path)) editor::reportError(*error);
}

void saveAsCommand() {
  auto path = fileNameAnswer("Save drawing as: ");
  if (!path) return;
  if (auto error = docs::Drawings::instance().saveAs(*path)) editor::reportError(*error);
}

// A drawing that has no file yet is saved as SAVEAS would.
void saveCommand() {
  auto& drawings = docs::Drawings::instance();
  if (!drawings.hasFileName()) return saveAsCommand();
  if (auto error = drawings.save()) editor::reportError(*error);
}

}  // namespace

void registerFileCommands() {
  addHostCommand(u"NEW", newCommand);
  addHostCommand(u"OPEN", openCommand);
  addHostCommand(u"SAVE", saveCommand);
  // QSAVE shares the handler of SAVE, so both ask for a name only while the drawing has no file.
  addHostCommand(u"QSAVE", saveCommand);
  addHostCommand(u"SAVEAS", saveAsCommand);
}

}  // namespace hostcad::commands
