// The names a resource script may use for numbers: style bits, command ids and languages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rc {

std::optional<std::int64_t> builtinSymbol(const std::string& name);

}  // namespace rc
