// Icons and bitmaps from a module's resources (win_user.h).
#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <utility>

#include "gui/win_user.h"
#include "ui/gdi/gdi_objects.h"
#include "ui/module_instance.h"
#include "ui/resources/image_codecs.h"
#include "ui/resources/module_resources.h"

namespace {

// The system's standard (large) icon size.
constexpr int kIconSize = 32;

// Icons handed out by LoadIconW. The map gives a repeated request the same handle, and the set
// lets DestroyIcon recognise such a handle on its own. Both are filled together, and nothing here
// takes an entry out.
struct SharedIcons {
  std::map<std::pair<HINSTANCE, std::uint16_t>, HICON> byName;
  std::set<HICON> shared;
};

SharedIcons& sharedIcons() {
  static SharedIcons icons;
  return icons;
}

void complain(const char* what, std::uint16_t id, HINSTANCE module, const std::string& why) {
  std::cerr << "hostcad: " << what << " " << id << " of " << platform::moduleInstancePath(module) << ": " << why
            << "\n";
}

// Decodes a new icon on each call. A resource that is not found gives null silently; one that is
// found but does not decode is also reported on stderr.
HICON loadIcon(HINSTANCE module, std::uint16_t id, int size) {
  auto bytes = platform::ui::findModuleResource(module, platform::ui::kResourceGroupIcon, id);
  if (!bytes) return nullptr;
  std::string error;
  platform::ui::SurfacePtr image = platform::ui::decodeIco(bytes->data, bytes->size, size, error);
  if (!image) {
    complain("icon", id, module, error);
    return nullptr;
  }
  return platform::ui::addIcon(std::move(image));
}

HBITMAP loadBitmap(HINSTANCE module, std::uint16_t id) {
  auto bytes = platform::ui::findModuleResource(module, platform::ui::kResourceBitmap, id);
  if (!bytes) return nullptr;
  std::string error;
  platform::ui::SurfacePtr image = platform::ui::decodeBmp(bytes->data, bytes->size, error);
  if (!image) {
    complain("bitmap", id, module, error);
    return nullptr;
  }
  return platform::ui::addBitmap(std::move(image));
}

}  // namespace

HICON LoadIconW(HINSTANCE module, LPCWSTR name) {
  auto id = platform::ui::resourceOrdinal(name);
  if (!id) return nullptr;
  auto& icons = sharedIcons();
  // The module is part of the key because two modules can use the same ordinal for different
  // icons.
  auto key = std::make_pair(module, *id);
  auto it = icons.byName.find(key);
  if (it != icons.byName.end()) return it->second;
  HICON icon = loadIcon(module, *id, kIconSize);
  // A failure is not remembered, so the next call searches the resources again.
  if (icon != nullptr) {
    icons.byName.emplace(key, icon);
    icons.shared.insert(icon);
  }
  return icon;
}

HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  auto id = platform::ui::resourceOrdinal(name);
  if (!id) return nullptr;
  if (type == IMAGE_BITMAP) return reinterpret_cast<HANDLE>(loadBitmap(module, *id));
  if (type != IMAGE_ICON) return nullptr;
  // Icons are treated as square by the larger side, so 16 by 32 asks for 32.
  int size = std::max(cx, cy);
  if (size == 0 && (flags & LR_DEFAULTSIZE) != 0) size = kIconSize;
  // The cache key has no size, so only a request for the standard size may go through it.
  if ((flags & LR_SHARED) != 0 && size == kIconSize) return reinterpret_cast<HANDLE>(LoadIconW(module, name));
  return reinterpret_cast<HANDLE>(loadIcon(module, *id, size));
}

BOOL DestroyIcon(HICON icon) {
  // Reports success but keeps the icon, since the cache will hand out the same handle again.
  if (sharedIcons().shared.count(icon) != 0) return TRUE;
  return platform::ui::deleteIcon(icon) ? TRUE : FALSE;
}
