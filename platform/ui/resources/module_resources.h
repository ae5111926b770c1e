// Finding a resource in a module's compiled table, by the module's instance handle, and along
// the resource search chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "os/wintypes.h"

namespace platform::ui {

struct ResourceBytes {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::uint16_t language = 0;
};

constexpr std::uint16_t kResourceBitmap = 2;
constexpr std::uint16_t kResourceDialog = 5;
constexpr std::uint16_t kResourceGroupIcon = 14;

// Only the module itself is searched, not the modules it links against.
std::optional<ResourceBytes> findModuleResource(HINSTANCE module, std::uint16_t type, std::uint16_t id);

// The first module of the search chain (the current resource handle, then every linked
// extension module) that has the resource; null when none has it.
HINSTANCE findResourceModule(std::uint16_t type, std::uint16_t id);

// The number a resource name stands for, when it is one made with MAKEINTRESOURCE.
std::optional<std::uint16_t> resourceOrdinal(LPCWSTR name);

}  // namespace platform::ui
