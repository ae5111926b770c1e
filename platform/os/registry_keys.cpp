// Opening, creating, closing, deleting and enumerating keys.
#include "os/registry.h"
#include "os/registry_call.h"
#include "os/registry_untraced.h"

using platform::DeleteMode;
using platform::Hive;
using platform::KeyPath;
using platform::RegistryCall;

LSTATUS platform::untraced::RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  KeyPath path;
  if (LONG parsed = platform::parseKeyPath(subKey, path); parsed != ERROR_SUCCESS) return parsed;
  RegistryCall call;
  LONG status = call.resolve(key, 0, Hive::Mode::ExistingOnly);
  if (status == ERROR_FILE_NOT_FOUND && path.empty()) {
    *result = platform::addKeyHandle({platform::kRootKeyId, desired, 0});
    return ERROR_SUCCESS;
  }
  if (status != ERROR_SUCCESS) return status;
  platform::KeyId opened = 0;
  if ((status = call.hive()->openPath(call.key(), path, opened)) != ERROR_SUCCESS) return status;
  *result = call.handleFor(opened, desired);
  return ERROR_SUCCESS;
}

LSTATUS platform::untraced::RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                                            REGSAM desired, const SECURITY_ATTRIBUTES* security, PHKEY result,
                                            LPDWORD disposition) {
  if (result == nullptr || subKey == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  // Every key is kept on disk: volatile keys, links and backup access are not offered.
  if (options != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;
  KeyPath path;
  if (LONG parsed = platform::parseKeyPath(subKey, path); parsed != ERROR_SUCCESS) return parsed;
  RegistryCall call;
  LONG status = call.resolve(key, 0, Hive::Mode::CreateIfMissing);
  if (status != ERROR_SUCCESS) return status;
  platform::KeyId made = 0;
  bool created = false;
  status = call.hive()->createPath(call.key(), path, keyClass != nullptr ? keyClass : u"",
                                   (call.access() & KEY_CREATE_SUB_KEY) != 0, made, created);
  if (status != ERROR_SUCCESS) return status;
  *result = call.handleFor(made, desired);
  if (disposition != nullptr) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LSTATUS platform::untraced::RegCloseKey(HKEY key) {
  if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  RegistryCall call;
  return platform::removeKeyHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS platform::untraced::RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  if (subKey == nullptr) return ERROR_INVALID_PARAMETER;
  KeyPath path;
  if (LONG parsed = platform::parseKeyPath(subKey, path); parsed != ERROR_SUCCESS) return parsed;
  RegistryCall call;
  const LONG status = call.resolve(key, 0, Hive::Mode::ExistingOnly);
  if (status == ERROR_FILE_NOT_FOUND && path.empty()) return ERROR_ACCESS_DENIED;
  if (status != ERROR_SUCCESS) return status;
  return call.hive()->deleteKey(call.key(), path, DeleteMode::LeafOnly);
}

LSTATUS platform::untraced::RegDeleteTreeW(HKEY key, LPCWSTR subKey) {
  KeyPath path;
  if (LONG parsed = platform::parseKeyPath(subKey, path); parsed != ERROR_SUCCESS) return parsed;
  const bool contentsOnly = subKey == nullptr;
  const REGSAM needed = DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | (contentsOnly ? KEY_SET_VALUE : 0);
  RegistryCall call;
  const LONG status = call.resolve(key, needed, Hive::Mode::ExistingOnly);
  if (status == ERROR_FILE_NOT_FOUND) {
    if (contentsOnly) return ERROR_SUCCESS;  // an empty root has nothing below it
    return path.empty() ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
  }
  if (status != ERROR_SUCCESS) return status;
  return call.hive()->deleteKey(call.key(), path, contentsOnly ? DeleteMode::Contents : DeleteMode::Tree);
}

LSTATUS platform::untraced::RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                                          LPWSTR keyClass, LPDWORD classSize, PFILETIME lastWriteTime) {
  if (name == nullptr || nameSize == nullptr || reserved != nullptr || (keyClass != nullptr && classSize == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  RegistryCall call;
  LONG status = call.resolve(key, KEY_ENUMERATE_SUB_KEYS, Hive::Mode::ExistingOnly);
  if (status == ERROR_FILE_NOT_FOUND) return ERROR_NO_MORE_ITEMS;
  if (status != ERROR_SUCCESS) return status;
  platform::StoredKey subKey;
  if ((status = call.hive()->enumKey(call.key(), index, subKey)) != ERROR_SUCCESS) return status;
  if ((status = platform::copyName(subKey.name, name, nameSize)) != ERROR_SUCCESS) return status;
  if (keyClass != nullptr && (status = platform::copyName(subKey.keyClass, keyClass, classSize)) != ERROR_SUCCESS) {
    return status;
  }
  if (lastWriteTime != nullptr) *lastWriteTime = platform::fileTimeFromMs(subKey.writtenMs);
  return ERROR_SUCCESS;
}

LSTATUS platform::untraced::RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD reserved,
                                             LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                                             LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                                             LPDWORD securityDescriptorSize, PFILETIME lastWriteTime) {
  if (reserved != nullptr || (keyClass != nullptr && classSize == nullptr)) return ERROR_INVALID_PARAMETER;
  RegistryCall call;
  LONG status = call.resolve(key, KEY_QUERY_VALUE, Hive::Mode::ExistingOnly);
  platform::KeyInfo info;
  if (status == ERROR_SUCCESS) {
    status = call.hive()->queryInfo(call.key(), info);
  } else if (status == ERROR_FILE_NOT_FOUND) {
    status = ERROR_SUCCESS;  // the root of a hive not yet made: empty
  }
  if (status != ERROR_SUCCESS) return status;
  if (keyClass != nullptr) {
    if (*classSize <= info.keyClass.size()) {
      *classSize = static_cast<DWORD>(info.keyClass.size());
      return ERROR_MORE_DATA;
    }
    platform::copyName(info.keyClass, keyClass, classSize);
  } else if (classSize != nullptr) {
    *classSize = static_cast<DWORD>(info.keyClass.size());
  }
  if (subKeys != nullptr) *subKeys = info.subKeys;
  if (maxSubKeyLength != nullptr) *maxSubKeyLength = info.maxSubKeyLength;
  if (maxClassLength != nullptr) *maxClassLength = info.maxClassLength;
  if (values != nullptr) *values = info.values;
  if (maxValueNameLength != nullptr) *maxValueNameLength = info.maxValueNameLength;
  if (maxValueLength != nullptr) *maxValueLength = info.maxValueLength;
  if (securityDescriptorSize != nullptr) *securityDescriptorSize = 0;
  if (lastWriteTime != nullptr) *lastWriteTime = platform::fileTimeFromMs(info.writtenMs);
  return ERROR_SUCCESS;
}
