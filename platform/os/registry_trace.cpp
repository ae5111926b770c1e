// The registry's public calls: each runs its implementation and, with HOSTCAD_TRACE=reg, traces
// its arguments and the status it returns.
#include "os/error_names.h"
#include "os/registry_untraced.h"
#include "os/trace.h"

using platform::trace::Channel;

namespace {

std::string named(LSTATUS status) { return platform::errorName(static_cast<DWORD>(status)); }

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result) {
  return platform::trace::call(Channel::reg, "RegOpenKeyExW", named, &platform::untraced::RegOpenKeyExW, key, subKey,
                               options, desired, result);
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM desired,
                        const SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition) {
  return platform::trace::call(Channel::reg, "RegCreateKeyExW", named, &platform::untraced::RegCreateKeyExW, key,
                               subKey, reserved, keyClass, options, desired, security, result, disposition);
}

LSTATUS RegCloseKey(HKEY key) {
  return platform::trace::call(Channel::reg, "RegCloseKey", named, &platform::untraced::RegCloseKey, key);
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  return platform::trace::call(Channel::reg, "RegQueryValueExW", named, &platform::untraced::RegQueryValueExW, key,
                               valueName, reserved, type, data, dataSize);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize) {
  return platform::trace::call(Channel::reg, "RegSetValueExW", named, &platform::untraced::RegSetValueExW, key,
                               valueName, reserved, type, data, dataSize);
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  return platform::trace::call(Channel::reg, "RegDeleteValueW", named, &platform::untraced::RegDeleteValueW, key,
                               valueName);
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  return platform::trace::call(Channel::reg, "RegDeleteKeyW", named, &platform::untraced::RegDeleteKeyW, key, subKey);
}

LSTATUS RegDeleteTreeW(HKEY key, LPCWSTR subKey) {
  return platform::trace::call(Channel::reg, "RegDeleteTreeW", named, &platform::untraced::RegDeleteTreeW, key, subKey);
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved, LPWSTR keyClass,
                      LPDWORD classSize, PFILETIME lastWriteTime) {
  return platform::trace::call(Channel::reg, "RegEnumKeyExW", named, &platform::untraced::RegEnumKeyExW, key, index,
                               name, nameSize, reserved, keyClass, classSize, lastWriteTime);
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameSize, LPDWORD reserved, LPDWORD type,
                      LPBYTE data, LPDWORD dataSize) {
  return platform::trace::call(Channel::reg, "RegEnumValueW", named, &platform::untraced::RegEnumValueW, key, index,
                               valueName, valueNameSize, reserved, type, data, dataSize);
}

LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                         LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                         LPDWORD maxValueLength, LPDWORD securityDescriptorSize, PFILETIME lastWriteTime) {
  return platform::trace::call(Channel::reg, "RegQueryInfoKeyW", named, &platform::untraced::RegQueryInfoKeyW, key,
                               keyClass, classSize, reserved, subKeys, maxSubKeyLength, maxClassLength, values,
                               maxValueNameLength, maxValueLength, securityDescriptorSize, lastWriteTime);
}
