// Registry values as the reg tool writes and reads them on the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/wintypes.h"

namespace platform {

// "REG_SZ", "REG_DWORD", ...; an unnamed type shows as its number, "REG_0x1234".
std::string regTypeName(DWORD type);
std::optional<DWORD> regTypeFromName(std::string_view name);

// Text from UTF-16LE bytes, up to the first terminator.
std::u16string textOf(const std::vector<BYTE>& data);

// The data as `reg query` shows it: texts as text (a multi-string's parts joined by "\0"),
// numbers as 0x hexadecimal with the signed decimal beside them, anything else as hex digits.
std::string formatRegData(DWORD type, const std::vector<BYTE>& data);

// The DATA argument of `reg set` as stored bytes: texts get their terminator, REG_MULTI_SZ
// splits at "\0", REG_DWORD and REG_QWORD take a signed decimal or a 0x hexadecimal number,
// REG_BINARY takes pairs of hex digits (commas and spaces between them are allowed).
// Returns false with the reason when the text does not fit the type.
bool parseRegData(DWORD type, std::string_view text, std::vector<BYTE>& data, std::string& reason);

}  // namespace platform
