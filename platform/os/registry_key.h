// The host's own way into the current user's hive: a key below HKEY_CURRENT_USER held by an
// object that closes it, with whole values in and out. Modules use the registry calls instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/registry.h"

namespace platform {

struct RegistryValue {
  std::u16string name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey();
  RegistryKey(RegistryKey&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }
  RegistryKey& operator=(RegistryKey&& other) noexcept;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // path is below HKEY_CURRENT_USER, components separated by '\\'; empty is the root.
  static LONG open(std::u16string_view path, REGSAM access, RegistryKey& key);
  static LONG create(std::u16string_view path, RegistryKey& key);
  // Deletes the key at path and everything below it.
  static LONG deleteTree(std::u16string_view path);

  HKEY handle() const { return key_; }

  LONG query(std::u16string_view name, RegistryValue& value) const;
  LONG set(std::u16string_view name, DWORD type, const std::vector<BYTE>& data) const;
  LONG setString(std::u16string_view name, std::u16string_view text) const;
  LONG setDword(std::u16string_view name, DWORD number) const;
  LONG remove(std::u16string_view name) const;

  // A REG_SZ or REG_EXPAND_SZ value up to its first terminator; empty when absent or of
  // another type.
  std::optional<std::u16string> getString(std::u16string_view name) const;
  std::optional<DWORD> getDword(std::u16string_view name) const;

  LONG subKeyNames(std::vector<std::u16string>& names) const;
  LONG values(std::vector<RegistryValue>& values) const;

 private:
  HKEY key_ = nullptr;
};

}  // namespace platform
