// What every registry call shares: the table of open key handles, the lock that serialises
// calls within the process, parsing of key paths, and copying results out to the caller.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "os/hive.h"
#include "os/registry.h"

namespace platform {

struct OpenKey {
  KeyId id = 0;
  REGSAM access = 0;
  std::uint64_t generation = 0;  // 0 for the root, which stands in every hive
};

HKEY addKeyHandle(const OpenKey& key);
bool removeKeyHandle(HKEY handle);

// Holds the registry lock for one call and finds the key behind a handle.
class RegistryCall {
 public:
  RegistryCall();

  // Looks the handle up, checks that it was opened with the needed rights and opens the hive.
  // Returns ERROR_FILE_NOT_FOUND only for the root while no hive exists (hive() is then null),
  // ERROR_KEY_DELETED for a key that is gone.
  LONG resolve(HKEY handle, REGSAM needed, Hive::Mode mode);

  Hive* hive() const { return hive_; }
  KeyId key() const { return key_; }
  // The rights the handle was opened with.
  REGSAM access() const { return access_; }
  // A handle for a key of this hive.
  HKEY handleFor(KeyId key, REGSAM access) const;

 private:
  std::lock_guard<std::mutex> lock_;
  Hive* hive_ = nullptr;
  KeyId key_ = 0;
  REGSAM access_ = 0;
};

// Splits "a\\b\\c" into its components. A null or empty path has none; a leading '\\' is
// refused (ERROR_BAD_PATHNAME), repeated and trailing ones are ignored, and a component longer
// than 255 units is refused (ERROR_INVALID_PARAMETER).
LONG parseKeyPath(LPCWSTR subKey, KeyPath& path);
// A null name is the default value ""; a name longer than 16383 units is refused.
LONG valueName(LPCWSTR name, std::u16string& result);

// Copies a name out: size holds the room including the terminator and receives the length.
LONG copyName(const std::u16string& name, LPWSTR buffer, LPDWORD size);
// Copies data out; with buffer null only the size is given. Too small a buffer gets nothing.
LONG copyData(const std::vector<BYTE>& data, LPBYTE buffer, LPDWORD size);
FILETIME fileTimeFromMs(std::int64_t msSince1970);

}  // namespace platform
