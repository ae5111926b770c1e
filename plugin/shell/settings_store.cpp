#include "shell/settings_store.h"

#include "os/wide_string.h"

WCHAR settingsTextBuffer[settingsTextUnits];

namespace {

// The key for writing, created with every missing component; null when that failed.
HKEY createKeyForWriting(HKEY root, const WCHAR* keyPath) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(root, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return nullptr;
  }
  return key;
}

}  // namespace

const WCHAR* readRegString(HKEY root, const WCHAR* keyPath, const WCHAR* valueName) {
  settingsTextBuffer[0] = u'\0';
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return settingsTextBuffer;
  DWORD type = REG_NONE;
  // The size goes in as the buffer's bytes, 8192, and comes back as the bytes stored. Longer text
  // makes the query fail and so reads as empty.
  DWORD size = sizeof settingsTextBuffer;
  const LONG status =
      RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(settingsTextBuffer), &size);
  // "abc" stored without its terminator is 6 bytes, so 3 units, and a zero goes in at index 3.
  // With the terminator it is 4 units, and the extra zero at index 4 does no harm.
  const DWORD units = size / sizeof(WCHAR);
  if (status != ERROR_SUCCESS || type != REG_SZ) {
    settingsTextBuffer[0] = u'\0';
  } else if (units < settingsTextUnits) {
    // Stored text need not carry its terminator; the buffer always does.
    settingsTextBuffer[units] = u'\0';
  } else if (settingsTextBuffer[settingsTextUnits - 1] != u'\0') {
    settingsTextBuffer[0] = u'\0';  // a full buffer without a terminator: too long
  }
  RegCloseKey(key);
  return settingsTextBuffer;
}

int writeRegString(HKEY root, const WCHAR* keyPath, const WCHAR* valueName, const WCHAR* text) {
  HKEY key = createKeyForWriting(root, keyPath);
  if (key == nullptr) return 0;
  // The registry counts bytes and expects the terminator to be included: "abc" gives (3 + 1) * 2 =
  // 8.
  const DWORD size = static_cast<DWORD>((wcslen(text) + 1) * sizeof(WCHAR));
  const int written =
      RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

int readRegDword(HKEY root, const WCHAR* keyPath, const WCHAR* valueName) {
  int result = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return 0;
  DWORD type = REG_NONE;
  DWORD number = 0;
  DWORD size = sizeof number;
  if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) == ERROR_SUCCESS &&
      type == REG_DWORD) {
    result = static_cast<int>(number);
  }
  RegCloseKey(key);
  return result;
}

int writeRegDword(HKEY root, const WCHAR* keyPath, const WCHAR* valueName, int value) {
  HKEY key = createKeyForWriting(root, keyPath);
  if (key == nullptr) return 0;
  // The bits are kept, so -1 is stored as 4294967295 and readRegDword casts it back to -1.
  const DWORD number = static_cast<DWORD>(value);
  const int written = RegSetValueExW(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                                     sizeof number) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}
