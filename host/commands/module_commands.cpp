#include <cstdio>

#include "cad/ed_command_stack.h"
#include "cad/ed_output.h"
#include "cad/rx_dictionary.h"
#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "editor/command_line.h"
#include "editor/input_stream.h"
#include "rx/app_registry.h"
#include "rx/class_members.h"
#include "rx/module_manager.h"
#include "text/utf.h"

namespace hostcad::commands {

namespace {

using editor::AnswerMode;
using editor::InputStream;

// The 32 characters are ample for the prefix, the 16 digits of a 64-bit long and the terminator;
// 26 becomes 0x1A.
std::string hex(long value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lX", value);
  return text;
}

void listModules() {
  acutPrintf(u"\nLoaded modules:");
  const auto& modules = rx::ModuleManager::instance().modules();
  if (modules.empty()) acutPrintf(u"\n  (none)");
  for (const auto& m : modules) {
    // %hs is for narrow strings and %s for ACHAR text. The two must match their arguments, because
    // a variadic call converts nothing.
    acutPrintf(u"\n  %hs  %hs%s%s", m->name.c_str(), m->path.c_str(), m->locked ? u"  locked" : u"",
               m->mdiAware ? u"  MDI-aware" : u"");
  }
}

void listClasses() {
  acutPrintf(u"\nRegistered classes:");
  int shown = 0;
  for (AcRxDictionaryIterator it(*acrxClassDictionary); !it.done(); it.next()) {
    auto* cls = AcRxClass::cast(it.object());
    if (cls == nullptr || rx::isHostClass(cls)) continue;
    ++shown;
    acutPrintf(
        u"\n  %s  parent %s  DXF name %s  drawing-format version %d  maintenance release %d"
        u"  proxy flags %hs\n    application %s",
        cls->name(), cls->parentName(), cls->dxfName(), cls->dwgVersion(), cls->maintenanceVersion(),
        hex(cls->proxyFlags()).c_str(), cls->appName());
  }
  if (shown == 0) acutPrintf(u"\n  (none)");
}

void listCommandGroups() {
  acutPrintf(u"\nCommand groups:");
  auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
  // Without a command stack the listing ends after its heading, and ARX goes on with the
  // demand-load entries.
  if (stack == nullptr) return;
  for (int g = 0; g < stack->groupCount(); ++g) {
    acutPrintf(u"\n  %s", stack->groupName(g));
    for (int i = 0; i < stack->commandCount(g); ++i) {
      const AcEdCommand* c = stack->command(g, i);
      acutPrintf(u"\n    %s  local %s  flags %hs", c->globalName(), c->localName(), hex(c->commandFlags()).c_str());
    }
  }
}

void listDemandLoadEntries() {
  acutPrintf(u"\nDemand-load entries (HKCU\\%s):", rx::kApplicationsKey);
  auto entries = rx::readAppEntries();
  if (entries.empty()) acutPrintf(u"\n  (none)");
  for (const auto& entry : entries) {
    acutPrintf(u"\n  %s  %s  load reasons %u  %s", entry.name.c_str(), entry.module.c_str(), entry.loadReasons,
               entry.description.c_str());
    for (const auto& [global, local] : entry.commands)
      acutPrintf(u"\n    command %s  local %s", global.c_str(), local.c_str());
    for (const auto& group : entry.groups) acutPrintf(u"\n    group %s", group.c_str());
  }
}

void arxCommand() {
  listModules();
  listClasses();
  listCommandGroups();
  listDemandLoadEntries();
  acutPrintf(u"\n");
}

void report(const rx::ModuleResult& result) {
  // A success without a message prints nothing here, which is why ARXUNLOAD writes its own
  // confirmation first.
  if (result.ok) {
    if (!result.message.empty()) acutPrintf(u"\n%hs", result.message.c_str());
  } else {
    editor::reportError(result.message);
  }
}

void arxLoadCommand() {
  auto path = InputStream::instance().answer("Module file to load: ", AnswerMode::Line);
  if (!path || path->empty()) return;
  report(rx::ModuleManager::instance().load(*path));
}

void arxUnloadCommand() {
  auto name = InputStream::instance().answer("Module to unload (name or file): ", AnswerMode::Line);
  if (!name || name->empty()) return;
  auto result = rx::ModuleManager::instance().unload(*name);
  // On success this line comes before the module manager's own message, if there is one; on
  // failure only the error appears.
  if (result.ok) acutPrintf(u"\n%hs unloaded.", name->c_str());
  report(result);
}

}  // namespace

void registerModuleCommands() {
  addHostCommand(u"ARX", arxCommand);
  addHostCommand(u"ARXLOAD", arxLoadCommand);
  addHostCommand(u"ARXUNLOAD", arxUnloadCommand);
}

}  // namespace hostcad::commands
