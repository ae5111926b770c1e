#include "os/registry_key.h"

#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kMaxValueNameUnits = 16384;  // the longest value name and its terminator

// Gives the stored form of a string, terminator included: "ab" becomes 6 bytes, the last two zero,
// and an empty text becomes 2 zero bytes.
std::vector<BYTE> bytesOf(std::u16string_view text) {
  std::vector<BYTE> bytes((text.size() + 1) * sizeof(char16_t), 0);
  std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
  return bytes;
}

}  // namespace

RegistryKey::~RegistryKey() {
  if (key_ != nullptr) RegCloseKey(key_);
}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
  // Without this test, assigning an object to itself would close the handle and then lose it.
  if (this != &other) {
    if (key_ != nullptr) RegCloseKey(key_);
    key_ = other.key_;
    other.key_ = nullptr;
  }
  return *this;
}

LONG RegistryKey::open(std::u16string_view path, REGSAM access, RegistryKey& key) {
  HKEY handle = nullptr;
  // A string_view need not end in a terminator, so the path is copied into a string that lives
  // until the call returns.
  const LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, std::u16string(path).c_str(), 0, access, &handle);
  if (status == ERROR_SUCCESS) {
    // The old handle is closed only after the new one has been opened; on failure key keeps what
    // it held.
    key = RegistryKey();
    key.key_ = handle;
  }
  return status;
}

LONG RegistryKey::create(std::u16string_view path, RegistryKey& key) {
  HKEY handle = nullptr;
  const LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, std::u16string(path).c_str(), 0, nullptr,
                                      REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
  if (status == ERROR_SUCCESS) {
    key = RegistryKey();
    key.key_ = handle;
  }
  return status;
}

// The pointer passed is never null, so RegDeleteTreeW deletes the key itself along with its
// contents, even where path is empty.
LONG RegistryKey::deleteTree(std::u16string_view path) {
  return RegDeleteTreeW(HKEY_CURRENT_USER, std::u16string(path).c_str());
}

// Asks for the size, makes room and then reads. After a failure value may hold a new type or
// zeroed data, so use it only on ERROR_SUCCESS.
LONG RegistryKey::query(std::u16string_view name, RegistryValue& value) const {
  const std::u16string valueName(name);
  // The value may grow between asking for its size and reading it; ask again then.
  for (;;) {
    DWORD size = 0;
    LONG status = RegQueryValueExW(key_, valueName.c_str(), nullptr, &value.type, nullptr, &size);
    if (status != ERROR_SUCCESS) return status;
    value.data.assign(size, 0);
    status = RegQueryValueExW(key_, valueName.c_str(), nullptr, &value.type, value.data.data(), &size);
    if (status == ERROR_MORE_DATA) continue;
    if (status == ERROR_SUCCESS) {
      // The value may also have shrunk: if 10 bytes were announced and 6 copied, the last 4 are
      // cut off.
      value.data.resize(size);
      value.name = valueName;
    }
    return status;
  }
}

LONG RegistryKey::set(std::u16string_view name, DWORD type, const std::vector<BYTE>& data) const {
  return RegSetValueExW(key_, std::u16string(name).c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
}

LONG RegistryKey::setString(std::u16string_view name, std::u16string_view text) const {
  return set(name, REG_SZ, bytesOf(text));
}

LONG RegistryKey::setDword(std::u16string_view name, DWORD number) const {
  std::vector<BYTE> bytes(sizeof number);
  std::memcpy(bytes.data(), &number, sizeof number);
  return set(name, REG_DWORD, bytes);
}

LONG RegistryKey::remove(std::u16string_view name) const { return RegDeleteValueW(key_, std::u16string(name).c_str()); }

std::optional<std::u16string> RegistryKey::getString(std::u16string_view name) const {
  RegistryValue value;
  if (query(name, value) != ERROR_SUCCESS || (value.type != REG_SZ && value.type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  // The division drops an odd last byte: 7 bytes give 3 units.
  std::u16string text(value.data.size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), value.data.data(), text.size() * sizeof(char16_t));
  // c_str() supplies a terminator where the stored data has none, so the length search stops at
  // the end of the text at the latest.
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}

std::optional<DWORD> RegistryKey::getDword(std::u16string_view name) const {
  RegistryValue value;
  if (query(name, value) != ERROR_SUCCESS || value.type != REG_DWORD || value.data.size() != sizeof(DWORD)) {
    return std::nullopt;
  }
  DWORD number = 0;
  std::memcpy(&number, value.data.data(), sizeof number);
  return number;
}

LONG RegistryKey::subKeyNames(std::vector<std::u16string>& names) const {
  names.clear();
  for (DWORD index = 0;; ++index) {
    WCHAR name[256];
    // size is room on the way in and length on the way out, so it is set again for each key; 256
    // holds the longest name, 255 units, and its terminator.
    DWORD size = 256;
    const LONG status = RegEnumKeyExW(key_, index, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS) return status;
    names.emplace_back(name, size);
  }
}

LONG RegistryKey::values(std::vector<RegistryValue>& values) const {
  values.clear();
  std::vector<WCHAR> name(kMaxValueNameUnits);
  for (DWORD index = 0;; ++index) {
    DWORD nameSize = static_cast<DWORD>(name.size());
    // Only the name is taken here; type and data come from query, which finds the value by that
    // name and sizes the buffer.
    LONG status = RegEnumValueW(key_, index, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS) return status;
    RegistryValue value;
    status = query(std::u16string_view(name.data(), nameSize), value);
    if (status == ERROR_FILE_NOT_FOUND) continue;  // deleted since it was listed
    if (status != ERROR_SUCCESS) return status;
    values.push_back(std::move(value));
  }
}

}  // namespace platform
