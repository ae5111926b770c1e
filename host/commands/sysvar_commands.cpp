/*
 * Shows and changes system variables by name. Both commands look the variable up first, and an
 * unknown name ends them with an error. SETVAR uses the value it finds twice: as the default in
 * its prompt, and as the model for the type into which parsed turns the typed text.
 */
#include <cstdio>
#include <string>

#include "cad/ed_output.h"
#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "editor/command_line.h"
#include "editor/input_stream.h"
#include "editor/point_parser.h"
#include "editor/system_variables.h"
#include "text/utf.h"

namespace hostcad::commands {

namespace {

using editor::SysVarValue;

std::string shown(const SysVarValue& value) {
  char text[128];
  if (const short* n = std::get_if<short>(&value)) {
    std::snprintf(text, sizeof text, "%d", *n);
  } else if (const double* r = std::get_if<double>(&value)) {
    // Eight significant digits are shown, so one third appears as 0.33333333 and the text can
    // differ from the stored value.
    std::snprintf(text, sizeof text, "%.8g", *r);
  } else if (const AcGePoint3d* p = std::get_if<AcGePoint3d>(&value)) {
    std::snprintf(text, sizeof text, "%.8g,%.8g,%.8g", p->x, p->y, p->z);
  } else {
    // Strings return here without passing through text, so their length is not bound by the
    // buffer.
    return "\"" + platform::toUtf8(std::get<std::u16string>(value)) + "\"";
  }
  return text;
}

std::optional<std::string> askName() {
  return editor::InputStream::instance().answer("Variable name: ", editor::AnswerMode::Word);
}

void getVarCommand() {
  auto name = askName();
  if (!name || name->empty()) return;
  auto value = editor::sysVar(platform::fromUtf8(*name));
  if (!value) {
    editor::reportError("unknown system variable " + *name);
    return;
  }
  editor::writeUtf8(*name + " = " + shown(*value) + "\n");
}

// Reads a value of the variable's own type from its text.
std::optional<SysVarValue> parsed(const SysVarValue& like, const std::string& text) {
  if (std::holds_alternative<short>(like)) {
    auto n = editor::parseInteger(text);
    // The range is checked before the cast, so 32768 is refused instead of turning into another
    // short.
    if (!n || *n < -32768 || *n > 32767) return std::nullopt;
    return SysVarValue(static_cast<short>(*n));
  }
  if (std::holds_alternative<double>(like)) {
    auto r = editor::parseReal(text);
    return r ? std::optional<SysVarValue>(*r) : std::nullopt;
  }
  if (std::holds_alternative<AcGePoint3d>(like)) {
    auto p = editor::parsePoint(text, AcGePoint3d(0, 0, 0));
    return p ? std::optional<SysVarValue>(*p) : std::nullopt;
  }
  return SysVarValue(platform::fromUtf8(text));
}

void setVarCommand() {
  auto name = askName();
  if (!name || name->empty()) return;
  auto current = editor::sysVar(platform::fromUtf8(*name));
  if (!current) {
    editor::reportError("unknown system variable " + *name);
    return;
  }
  auto text = editor::InputStream::instance().answer("Enter new value for " + *name + " <" + shown(*current) + ">: ",
                                                     editor::AnswerMode::Word);
  // An empty answer keeps the current value and does not reach setSysVar, so a string variable
  // cannot be emptied this way.
  if (!text || text->empty()) return;
  auto value = parsed(*current, *text);
  // Text that does not parse and a value that setSysVar refuses share one message. The
  // short-circuit keeps an empty optional from being dereferenced.
  if (!value || !editor::setSysVar(platform::fromUtf8(*name), *value))
    editor::reportError("cannot set " + *name + " to " + *text + ": read-only, or a value it does not take");
}

}  // namespace

void registerSysVarCommands() {
  addHostCommand(u"GETVAR", getVarCommand);
  addHostCommand(u"SETVAR", setVarCommand);
}

}  // namespace hostcad::commands
