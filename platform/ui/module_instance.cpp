/*
 * Keeps a table of loaded images in which the address of each heap record serves as its HINSTANCE;
 * lookups search the table instead of following the pointer, so an unregistered handle is not
 * dereferenced.
 */
#include "ui/module_instance.h"

#include <dlfcn.h>

#include <map>
#include <memory>

// The handle's type is opaque to modules; here it is the record of one loaded image.
struct HINSTANCE__ {
  void* dlHandle = nullptr;
  std::string path;
};

namespace platform {

namespace {

std::map<HINSTANCE, std::unique_ptr<HINSTANCE__>>& instances() {
  static std::map<HINSTANCE, std::unique_ptr<HINSTANCE__>> table;
  return table;
}

}  // namespace

HINSTANCE registerModuleInstance(void* dlHandle, const std::string& path) {
  auto record = std::make_unique<HINSTANCE__>();
  record->dlHandle = dlHandle;
  record->path = path;
  // The address has to be taken before the move below empties record.
  HINSTANCE handle = record.get();
  instances().emplace(handle, std::move(record));
  return handle;
}

// Frees the record only; the dl handle inside it is not closed here.
void unregisterModuleInstance(HINSTANCE instance) { instances().erase(instance); }

std::string moduleInstancePath(HINSTANCE instance) {
  auto it = instances().find(instance);
  return it == instances().end() ? std::string() : it->second->path;
}

void* moduleInstanceDlHandle(HINSTANCE instance) {
  auto it = instances().find(instance);
  return it == instances().end() ? nullptr : it->second->dlHandle;
}

HINSTANCE hostInstance() {
  // dlopen with a null name yields the main program. The static makes the registration happen
  // once, on the first call.
  static HINSTANCE host = registerModuleInstance(dlopen(nullptr, RTLD_NOW), "/proc/self/exe");
  return host;
}

}  // namespace platform
