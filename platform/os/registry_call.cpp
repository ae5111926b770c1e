#include "os/registry_call.h"

#include <cstring>
#include <map>

namespace platform {

namespace {

constexpr std::size_t kMaxKeyName = 255;
constexpr std::size_t kMaxValueName = 16383;

std::mutex& registryMutex() {
  static std::mutex mutex;
  return mutex;
}

// Open handles by their number. Numbers are never reused, so a stale handle stays invalid.
struct HandleTable {
  std::map<std::uintptr_t, OpenKey> keys;
  std::uintptr_t next = 0x1000;
};

HandleTable& handles() {
  static HandleTable table;
  return table;
}

}  // namespace

HKEY addKeyHandle(const OpenKey& key) {
  HandleTable& table = handles();
  const std::uintptr_t number = table.next;
  // The counter only goes up: the first handle is 0x1000, the next 0x1004.
  table.next += 4;
  table.keys[number] = key;
  return reinterpret_cast<HKEY>(number);
}

bool removeKeyHandle(HKEY handle) { return handles().keys.erase(reinterpret_cast<std::uintptr_t>(handle)) == 1; }

// The mutex is not recursive: a thread that makes a second RegistryCall while its first is alive,
// directly or through another Reg call, would wait for itself.
RegistryCall::RegistryCall() : lock_(registryMutex()) {}

LONG RegistryCall::resolve(HKEY handle, REGSAM needed, Hive::Mode mode) {
  OpenKey key;
  if (handle == HKEY_CURRENT_USER) {
    key = {kRootKeyId, KEY_ALL_ACCESS, 0};
  } else {
    const auto found = handles().keys.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == handles().keys.end()) return ERROR_INVALID_HANDLE;
    key = found->second;
  }
  // Every needed bit must be among the granted ones; a needed of 0 lets any open handle pass.
  if ((key.access & needed) != needed) return ERROR_ACCESS_DENIED;
  key_ = key.id;
  access_ = key.access;
  // A key below the root lives only in a hive that exists already.
  const LONG opened = Hive::open(key.id == kRootKeyId ? mode : Hive::Mode::ExistingOnly, hive_);
  if (opened == ERROR_FILE_NOT_FOUND) {
    hive_ = nullptr;
    return key.id == kRootKeyId ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
  }
  if (opened != ERROR_SUCCESS) return opened;
  // A key id is only good for the hive generation it was taken from, so a handle stamped with
  // another generation is reported as deleted instead of being looked up. The root carries 0 and
  // skips this test.
  if (key.generation != 0 && key.generation != hive_->generation()) return ERROR_KEY_DELETED;
  return ERROR_SUCCESS;
}

HKEY RegistryCall::handleFor(KeyId key, REGSAM access) const {
  return addKeyHandle({key, access, key == kRootKeyId ? 0 : hive_->generation()});
}

LONG parseKeyPath(LPCWSTR subKey, KeyPath& path) {
  path.clear();
  if (subKey == nullptr) return ERROR_SUCCESS;
  const std::u16string_view text(subKey);
  if (!text.empty() && text.front() == u'\\') return ERROR_BAD_PATHNAME;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u'\\', start);
    if (end == std::u16string_view::npos) end = text.size();
    // Empty components are skipped: "a\\\\b\\" gives "a" at 0, nothing at 2 and "b" at 3, and then
    // start reaches the end.
    if (end > start) {
      if (end - start > kMaxKeyName) return ERROR_INVALID_PARAMETER;
      path.emplace_back(text.substr(start, end - start));
    }
    start = end + 1;
  }
  return ERROR_SUCCESS;
}

LONG valueName(LPCWSTR name, std::u16string& result) {
  result = name != nullptr ? name : u"";
  return result.size() > kMaxValueName ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

LONG copyName(const std::u16string& name, LPWSTR buffer, LPDWORD size) {
  if (buffer == nullptr || size == nullptr) return ERROR_INVALID_PARAMETER;
  // The room must include the terminator: "Pen" needs 4 and reports 3. On failure the size is left
  // as it was, so the caller does not learn the length here.
  if (*size <= name.size()) return ERROR_MORE_DATA;
  name.copy(buffer, name.size());
  buffer[name.size()] = u'\0';
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

LONG copyData(const std::vector<BYTE>& data, LPBYTE buffer, LPDWORD size) {
  if (size == nullptr) return buffer == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
  const DWORD needed = static_cast<DWORD>(data.size());
  if (buffer == nullptr) {
    *size = needed;
    return ERROR_SUCCESS;
  }
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (needed > 0) std::memcpy(buffer, data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

FILETIME fileTimeFromMs(std::int64_t msSince1970) {
  // FILETIME counts 100 ns intervals from 1601-01-01.
  constexpr std::int64_t kMsFrom1601To1970 = 11644473600000;
  // One millisecond is 10000 ticks, so 0 becomes 116444736000000000, split into 0x019DB1DE high
  // and 0xD53E8000 low.
  const auto ticks = static_cast<std::uint64_t>(msSince1970 + kMsFrom1601To1970) * 10000u;
  return {static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace platform
