#include "app/session.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>

#include "app/desktop_start.h"
#include "app/line_sources.h"
#include "app/terminal_line_source.h"
#include "app/window_wiring.h"
#include "cad/database.h"
#include "cad/doc_manager.h"
#include "cad/host_app_services.h"
#include "commands/host_commands.h"
#include "db/host_classes.h"
#include "docs/drawings.h"
#include "editor/command_line.h"
#include "editor/command_loop.h"
#include "editor/coordinate_systems.h"
#include "editor/input_stream.h"
#include "files/module_objects.h"
#include "gfx/view.h"
#include "lisp/command_line_glue.h"
#include "mm/audio_backend.h"
#include "os/screen_size.h"
#include "rx/demand_loader.h"
#include "rx/module_manager.h"
#include "ui/clock.h"
#include "ui/script_driver.h"

namespace hostcad::app {

namespace {

std::unique_ptr<editor::LineSource> makeSource(const Options& options, bool onDesktop, std::string& error) {
  if (options.script) {
    auto file = std::make_unique<std::ifstream>(*options.script);
    if (!*file) {
      error = "cannot read script " + *options.script + ": no such file or not readable";
      return nullptr;
    }
    auto script = std::make_unique<FileLineSource>(std::move(file));
    if (onDesktop) return desktopLineSource(std::move(script));
    return script;
  }
  if (onDesktop) return desktopLineSource(nullptr);
  if (isatty(STDIN_FILENO)) return std::make_unique<TerminalLineSource>(platform::runPendingWindowMessages);
  return std::make_unique<StreamLineSource>(std::cin);
}

}  // namespace

int runSession(const Options& options) {
  platform::Clock::instance().setVirtual(options.virtualTime);
  platform::setScreenSize(options.screenWidth, options.screenHeight);
  auto audioKind = options.virtualAudio ? platform::AudioBackendKind::Virtual : platform::AudioBackendKind::System;
  if (auto audioError = platform::configureAudio(audioKind, options.micWav, options.speakerWav)) {
    editor::reportError(*audioError);
    return 2;
  }
  platform::setAudioUnavailableHandler([](const std::string& reason) {
    editor::startNewLine();
    editor::writeUtf8(reason + "\n");
  });
  acdbHostApplicationServices()->setRelease(options.releaseMajor, 0);
  db::registerHostClasses();
  files::watchModules();
  rx::ModuleManager::instance().setReporter(editor::reportError);
  commands::registerHostCommands();
  lisp::joinCommandLine();
  joinWindowSystem();

  std::string error;
  bool onDesktop = openDesktopIfWanted(options, error);
  if (!error.empty()) {
    editor::reportError(error);
    return 2;
  }
  std::unique_ptr<editor::LineSource> source = makeSource(options, onDesktop, error);
  if (!source) {
    editor::reportError(error);
    return 2;
  }
  editor::InputStream::instance().setSource(std::move(source));

  auto& modules = rx::ModuleManager::instance();
  // The drawing goes before the modules do, because its objects may run module code.
  auto& drawings = docs::Drawings::instance();
  drawings.setInteractive(!options.script && (onDesktop || isatty(STDIN_FILENO)));
  drawings.addClosingHook(editor::forgetUcs);
  drawings.addClosingHook(gfx::forgetView);
  drawings.startNew();
  {
    for (const std::string& warning : rx::loadModulesAtStartup()) editor::reportWarning(warning);
    for (const std::string& path : options.modules) {
      auto result = modules.load(path);
      if (!result.ok) editor::reportError(result.message);
      else if (!result.message.empty()) editor::writeUtf8("\n" + result.message);
    }
    // After the modules, so that the objects of their classes are read as themselves.
    if (options.drawing) {
      if (auto failure = drawings.open(*options.drawing)) editor::reportError(*failure);
    }
    editor::runCommandLoop();
    // At a terminal the end of input (Ctrl-D) leaves as QUIT does: unsaved changes are asked
    // about first, and Cancel goes back to the command line.
    while (!editor::quitRequested() && !drawings.confirmDiscard(true)) editor::runCommandLoop();
    finishWindowInput();
    editor::startNewLine();
    // The main window goes before the drawing and the modules it shows.
    editor::InputStream::instance().setSource(nullptr);
  }
  drawings.close();
  modules.unloadAll();
  platform::shutdownAudio();
  editor::startNewLine();
  return options.script && (editor::errorCount() > 0 || windowErrorCount() > 0) ? 1 : 0;
}

}  // namespace hostcad::app
