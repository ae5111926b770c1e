// The registry editor's text form of a key and everything below it:
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Pellox3]
//   "name"="Zhang San"
//   "viewName"=dword:00000001
//   @=hex(2):25,00,00,00
#pragma once

#include <ostream>
#include <string_view>

#include "os/registry_key.h"

namespace platform {

inline constexpr const char* kRootKeyName = "HKEY_CURRENT_USER";

// path is below HKEY_CURRENT_USER (empty: the whole hive), key is open on it with KEY_READ.
// Line breaks in value names are written as \n and \r. A key whose name holds one cannot be
// written in this form: ERROR_INVALID_NAME, with part of the text already written.
LONG exportRegistry(std::u16string_view path, const RegistryKey& key, std::ostream& out);

}  // namespace platform
