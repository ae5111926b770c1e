#include "app/desktop_start.h"

#include <dlfcn.h>

#include <iostream>

#include "app/desktop_entry.h"

namespace hostcad::app {
namespace {

const DesktopEntry* desktop = nullptr;

// The library stays loaded until the process ends: GTK cannot be unloaded.
const DesktopEntry* loadDesktop(std::string& whyNot) {
  void* library = dlopen(kDesktopLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    whyNot = std::string("cannot load the desktop: ") + dlerror();
    return nullptr;
  }
  auto entry = reinterpret_cast<const DesktopEntry* (*)()>(dlsym(library, kDesktopEntryName));
  if (entry == nullptr) {
    whyNot = std::string("cannot load the desktop: ") + kDesktopLibrary + " has no " + kDesktopEntryName;
    return nullptr;
  }
  return entry();
}

}  // namespace

bool openDesktopIfWanted(const Options& options, std::string& error) {
  bool wanted = options.desktop || (!options.terminal && !options.script);
  if (!wanted) return false;
  std::string whyNot;
  const DesktopEntry* entry = loadDesktop(whyNot);
  if (entry == nullptr || !entry->start(whyNot)) {
    if (options.desktop) {
      error = "--desktop: " + whyNot;
      return false;
    }
    std::cerr << "hostcad: " << whyNot << "; using the terminal\n";
    return false;
  }
  desktop = entry;
  return true;
}

std::unique_ptr<editor::LineSource> desktopLineSource(std::unique_ptr<editor::LineSource> script) {
  return desktop->lineSource(std::move(script));
}

}  // namespace hostcad::app
