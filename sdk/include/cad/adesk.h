// Fixed-width types and the host's character type.
#pragma once

#include <cstdint>

#include "os/wintypes.h"

using ACHAR = char16_t;
// Pastes u onto the literal, so ACRX_T("A") becomes u"A", which matches ACHAR. A macro name passed
// as x is pasted before it can expand.
#define ACRX_T(x) u##x

namespace Adesk {
using Int8 = std::int8_t;
using UInt8 = std::uint8_t;
using Int16 = std::int16_t;
using UInt16 = std::uint16_t;
using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using IntPtr = std::intptr_t;
using UIntPtr = std::uintptr_t;
using Boolean = bool;
using GsMarker = std::intptr_t;
constexpr Boolean kFalse = false;
constexpr Boolean kTrue = true;
}  // namespace Adesk
