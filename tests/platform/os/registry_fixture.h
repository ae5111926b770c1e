// A private, empty settings folder for each test, and small helpers over the registry calls.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "os/registry.h"
#include "reg_expect.h"
#include "scratch_dir.h"

// Closes a key handle at the end of a scope.
class Key {
 public:
  Key() = default;
  ~Key() { reset(); }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  // Whatever handle is held gets closed before the address is given out, so one Key can serve
  // several calls in turn without leaking.
  HKEY* out() {
    reset();
    return &key_;
  }
  HKEY get() const { return key_; }
  operator HKEY() const { return key_; }  // NOLINT: used where the calls take a handle
  // Clearing key_ after the close keeps the destructor or a second reset() from closing the same
  // handle twice.
  void reset() {
    if (key_ != nullptr) RegCloseKey(key_);
    key_ = nullptr;
  }

 private:
  HKEY key_ = nullptr;
};

class RegistryTest : public ::testing::Test {
 protected:
  // Must stay declared before configHome, whose initialiser reads dir.str(). Destruction runs the
  // other way, so the variable is restored before the folder goes.
  ScratchDir dir;
  ScopedEnv configHome{"XDG_CONFIG_HOME", dir.str()};

  std::filesystem::path hiveFolder() const { return dir.path() / "hostcad"; }
  std::filesystem::path hiveFile() const { return hiveFolder() / "registry.db"; }
  bool configFolderEmpty() const { return std::filesystem::is_empty(dir.path()); }

  LONG create(const char16_t* path, Key& key, REGSAM access = KEY_ALL_ACCESS, DWORD* disposition = nullptr) {
    return RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, key.out(),
                           disposition);
  }
  LONG open(const char16_t* path, Key& key, REGSAM access = KEY_READ) {
    return RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, access, key.out());
  }
  static LONG setBytes(HKEY key, const char16_t* name, DWORD type, const std::vector<BYTE>& data) {
    return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
  }
  static LONG setDword(HKEY key, const char16_t* name, DWORD value) {
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  }
  // The value's type and bytes, or the error.
  static LONG query(HKEY key, const char16_t* name, DWORD& type, std::vector<BYTE>& data) {
    DWORD size = 0;
    LONG status = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS) return status;
    data.assign(size, 0);
    return RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
  }
};

// The terminator is counted in: nine characters give (9 + 1) * 2 = 20 bytes.
inline std::vector<BYTE> bytesOf(const std::u16string& text) {
  const auto* begin = reinterpret_cast<const BYTE*>(text.c_str());
  return std::vector<BYTE>(begin, begin + (text.size() + 1) * sizeof(char16_t));
}
