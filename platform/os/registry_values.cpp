// Reading, writing, deleting and enumerating values.
#include "os/registry.h"
#include "os/registry_call.h"
#include "os/registry_untraced.h"

using platform::Hive;
using platform::RegistryCall;

LSTATUS platform::untraced::RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                             LPDWORD dataSize) {
  if (reserved != nullptr || (data != nullptr && dataSize == nullptr)) return ERROR_INVALID_PARAMETER;
  std::u16string name;
  if (LONG checked = platform::valueName(valueName, name); checked != ERROR_SUCCESS) return checked;
  RegistryCall call;
  LONG status = call.resolve(key, KEY_QUERY_VALUE, Hive::Mode::ExistingOnly);
  if (status != ERROR_SUCCESS) return status;
  platform::StoredValue value;
  if ((status = call.hive()->queryValue(call.key(), name, value)) != ERROR_SUCCESS) return status;
  if (type != nullptr) *type = value.type;
  return platform::copyData(value.data, data, dataSize);
}

LSTATUS platform::untraced::RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                                           DWORD dataSize) {
  if (data == nullptr && dataSize != 0) return ERROR_NOACCESS;
  std::u16string name;
  if (LONG checked = platform::valueName(valueName, name); checked != ERROR_SUCCESS) return checked;
  RegistryCall call;
  const LONG status = call.resolve(key, KEY_SET_VALUE, Hive::Mode::CreateIfMissing);
  if (status != ERROR_SUCCESS) return status;
  const std::vector<BYTE> bytes(data, data + dataSize);
  return call.hive()->setValue(call.key(), name, type, bytes);
}

LSTATUS platform::untraced::RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  std::u16string name;
  if (LONG checked = platform::valueName(valueName, name); checked != ERROR_SUCCESS) return checked;
  RegistryCall call;
  const LONG status = call.resolve(key, KEY_SET_VALUE, Hive::Mode::ExistingOnly);
  if (status != ERROR_SUCCESS) return status;
  return call.hive()->deleteValue(call.key(), name);
}

LSTATUS platform::untraced::RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameSize,
                                          LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (valueName == nullptr || valueNameSize == nullptr || reserved != nullptr ||
      (data != nullptr && dataSize == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  RegistryCall call;
  LONG status = call.resolve(key, KEY_QUERY_VALUE, Hive::Mode::ExistingOnly);
  if (status == ERROR_FILE_NOT_FOUND) return ERROR_NO_MORE_ITEMS;
  if (status != ERROR_SUCCESS) return status;
  platform::StoredValue value;
  if ((status = call.hive()->enumValue(call.key(), index, value)) != ERROR_SUCCESS) return status;
  if ((status = platform::copyName(value.name, valueName, valueNameSize)) != ERROR_SUCCESS) return status;
  if (type != nullptr) *type = value.type;
  return platform::copyData(value.data, data, dataSize);
}
