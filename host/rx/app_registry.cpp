#include "rx/app_registry.h"

#include <cstring>

#include "os/registry.h"
#include "os/registry_batch.h"

namespace hostcad::rx {

namespace {

// An open key, closed when it goes.
class Key {
 public:
  // A key that cannot be opened comes back with a null handle, so callers test it before they
  // read.
  static Key open(const std::u16string& path, REGSAM access) {
    Key key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, &key.handle_) != ERROR_SUCCESS) key.handle_ = nullptr;
    return key;
  }
  // Opens the key when it exists and otherwise makes it, with missing keys along the path, so the
  // Groups or Commands key can be written before the application's own values.
  static Key create(const std::u16string& path) {
    Key key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                        nullptr, &key.handle_, nullptr) != ERROR_SUCCESS)
      key.handle_ = nullptr;
    return key;
  }
  // The source gives up its handle, so the two destructors close it once between them.
  Key(Key&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (handle_ != nullptr) RegCloseKey(handle_);
  }
  explicit operator bool() const { return handle_ != nullptr; }

  std::optional<std::u16string> text(const char16_t* name) const {
    char16_t buffer[1024];
    DWORD type = 0;
    DWORD size = sizeof buffer;
    if (RegQueryValueExW(handle_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
      return std::nullopt;
    return std::u16string(buffer, size / 2).c_str();
  }
  std::optional<DWORD> number(const char16_t* name) const {
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExW(handle_, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
      return std::nullopt;
    return value;
  }
  bool setText(const std::u16string& name, const std::u16string& value) {
    return RegSetValueExW(handle_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * 2)) == ERROR_SUCCESS;
  }
  bool setNumber(const char16_t* name, DWORD value) {
    return RegSetValueExW(handle_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
           ERROR_SUCCESS;
  }
  std::vector<std::u16string> subKeys() const {
    std::vector<std::u16string> names;
    for (DWORD i = 0;; ++i) {
      char16_t name[256];
      DWORD size = 256;
      if (RegEnumKeyExW(handle_, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      names.emplace_back(name, size);
    }
    return names;
  }
  std::vector<std::pair<std::u16string, std::u16string>> textValues() const {
    std::vector<std::pair<std::u16string, std::u16string>> values;
    for (DWORD i = 0;; ++i) {
      char16_t name[256];
      char16_t data[256];
      DWORD nameSize = 256;
      DWORD dataSize = sizeof data;
      DWORD type = 0;
      if (RegEnumValueW(handle_, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize) !=
          ERROR_SUCCESS)
        break;
      if (type == REG_SZ)
        values.emplace_back(std::u16string(name, nameSize), std::u16string(data, dataSize / 2).c_str());
    }
    return values;
  }

 private:
  Key() = default;
  HKEY handle_ = nullptr;
};

std::u16string appPath(const std::u16string& app) { return std::u16string(kApplicationsKey) + u"\\" + app; }

}  // namespace

std::optional<AppEntry> readAppEntry(const std::u16string& name) {
  Key key = Key::open(appPath(name), KEY_READ);
  if (!key) return std::nullopt;
  AppEntry entry;
  entry.name = name;
  entry.module = key.text(u"LOADER").value_or(u"");
  entry.description = key.text(u"DESCRIPTION").value_or(u"");
  entry.loadReasons = key.number(u"LOADCTRLS").value_or(0);
  if (Key commands = Key::open(appPath(name) + u"\\Commands", KEY_READ)) entry.commands = commands.textValues();
  if (Key groups = Key::open(appPath(name) + u"\\Groups", KEY_READ)) {
    for (auto& [group, ignored] : groups.textValues()) entry.groups.push_back(group);
  }
  return entry;
}

std::vector<AppEntry> readAppEntries() {
  std::vector<AppEntry> entries;
  Key root = Key::open(kApplicationsKey, KEY_READ);
  if (!root) return entries;
  for (const auto& name : root.subKeys()) {
    if (auto entry = readAppEntry(name)) entries.push_back(std::move(*entry));
  }
  return entries;
}

// A module registers itself again each time it loads. What is already stored is not written
// again, so a start that changes nothing writes nothing (and waits on no sync to disk); what
// changed goes in one transaction with the key it lives in.
bool writeAppValues(const AppEntry& entry, bool withDescription) {
  if (entry.name.empty()) return false;
  if (Key stored = Key::open(appPath(entry.name), KEY_READ);
      stored && stored.text(u"LOADER") == entry.module && stored.number(u"LOADCTRLS") == entry.loadReasons &&
      (!withDescription || stored.text(u"DESCRIPTION") == entry.description)) {
    return true;
  }
  platform::RegistryBatch batch;
  Key key = Key::create(appPath(entry.name));
  if (!key) return false;
  bool ok = key.setText(u"LOADER", entry.module) && key.setNumber(u"LOADCTRLS", entry.loadReasons);
  if (withDescription) ok = key.setText(u"DESCRIPTION", entry.description) && ok;
  return ok;
}

namespace {

// Stores name = value under the entry's subkey, unless it is stored already.
bool writeAppName(const std::u16string& path, const std::u16string& name, const std::u16string& value) {
  if (Key stored = Key::open(path, KEY_READ); stored && stored.text(name.c_str()) == value) return true;
  platform::RegistryBatch batch;
  Key key = Key::create(path);
  return key && key.setText(name, value);
}

}  // namespace

bool writeAppGroup(const std::u16string& app, const std::u16string& group) {
  return writeAppName(appPath(app) + u"\\Groups", group, group);
}

bool writeAppCommand(const std::u16string& app, const std::u16string& global, const std::u16string& local) {
  return writeAppName(appPath(app) + u"\\Commands", global, local);
}

bool deleteAppEntry(const std::u16string& app) {
  // The Commands and Groups keys go along with the application's key.
  return RegDeleteTreeW(HKEY_CURRENT_USER, appPath(app).c_str()) == ERROR_SUCCESS;
}

}  // namespace hostcad::rx
