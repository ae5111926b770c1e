#include "app/desktop_start.h"

#include <dlfcn.h>

#include <iostream>

#include "app/desktop_entry.h"
#include "cad/host_app_services.h"

namespace hostcad::app {
namespace {

const DesktopEntry* desktop = nullptr;

// The desktop library stands beside libhostcore.so, and is named by its full path: a bare name
// is looked up on the search path of the caller of dlopen, and under the sanitizers that caller
// is their stand-in for dlopen, not this program.
std::string desktopLibraryPath() {
  Dl_info host{};
  if (dladdr(reinterpret_cast<const void*>(&acdbHostApplicationServices), &host) != 0 && host.dli_fname != nullptr) {
    std::string path = host.dli_fname;
    if (auto slash = path.rfind('/'); slash != std::string::npos) return path.substr(0, slash + 1) + kDesktopLibrary;
  }
  return kDesktopLibrary;
}

// The library stays loaded until the process ends: GTK cannot be unloaded.
const DesktopEntry* loadDesktop(std::string& whyNot) {
  void* library = dlopen(desktopLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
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
