#include "ui/resources/module_resources.h"

#include <dlfcn.h>
#include <link.h>

#include "gui/module_resources.h"
#include "ui/extension_module.h"
#include "ui/module_instance.h"

namespace platform::ui {
namespace {

using TableFunction = const HostcadResourceTable* (*)();

const HostcadResourceTable* tableOf(HINSTANCE module) {
  void* handle = platform::moduleInstanceDlHandle(module);
  if (handle == nullptr) return nullptr;
  void* symbol = dlsym(handle, HOSTCAD_RESOURCE_TABLE_SYMBOL);
  if (symbol == nullptr) return nullptr;
  // dlsym also searches what the module links against; the table must be the module's own.
  link_map* moduleMap = nullptr;
  link_map* symbolMap = nullptr;
  Dl_info info;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &moduleMap) != 0 ||
      dladdr1(symbol, &info, reinterpret_cast<void**>(&symbolMap), RTLD_DL_LINKMAP) == 0 || moduleMap != symbolMap) {
    return nullptr;
  }
  const HostcadResourceTable* table = reinterpret_cast<TableFunction>(symbol)();
  if (table == nullptr || table->version != HOSTCAD_RESOURCE_TABLE_VERSION) return nullptr;
  return table;
}

}  // namespace

std::optional<ResourceBytes> findModuleResource(HINSTANCE module, std::uint16_t type, std::uint16_t id) {
  const HostcadResourceTable* table = tableOf(module);
  if (table == nullptr) return std::nullopt;
  for (std::size_t i = 0; i < table->count; ++i) {
    const HostcadResource& r = table->entries[i];
    // The first match wins whatever its language; the result holds a pointer to the bytes, not a
    // copy.
    if (r.type == type && r.id == id) return ResourceBytes{r.data, r.size, r.language};
  }
  return std::nullopt;
}

HINSTANCE findResourceModule(std::uint16_t type, std::uint16_t id) {
  for (HINSTANCE module : platform::resourceSearchChain()) {
    if (findModuleResource(module, type, id)) return module;
  }
  return nullptr;
}

std::optional<std::uint16_t> resourceOrdinal(LPCWSTR name) {
  auto value = reinterpret_cast<std::uintptr_t>(name);
  // A number fits in the low 16 bits, so 101 is accepted, while a value with higher bits set is a
  // pointer to a name; null is neither.
  if (value == 0 || (value >> 16) != 0) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace platform::ui
