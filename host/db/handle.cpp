/*
 * Converts a handle between its 64-bit value and hexadecimal text: text that is not wholly one
 * hexadecimal number leaves value_ as it was initialised, and output is in capitals.
 */
#include <charconv>
#include <string>

#include "cad/db_handle.h"

AcDbHandle::AcDbHandle(const ACHAR* hex) {
  if (hex == nullptr) return;
  std::string digits;
  for (const ACHAR* p = hex; *p != 0; ++p) {
    if (*p > 0x7F) return;
    digits.push_back(static_cast<char>(*p));
  }
  // Sixteen digits fill 64 bits, so longer text is refused even when the extra digits are leading
  // zeros.
  if (digits.empty() || digits.size() > 16) return;
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (ec == std::errc() && end == digits.data() + digits.size()) value_ = value;
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, std::size_t bufferUnits) const {
  char digits[17];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value_, 16);
  std::size_t length = static_cast<std::size_t>(end - digits);
  // to_chars adds no terminator, so one more unit is needed: 0x1F gives "1F" and takes three.
  if (buffer == nullptr || bufferUnits < length + 1) return false;
  for (std::size_t i = 0; i < length; ++i) {
    char c = digits[i];
    buffer[i] = static_cast<ACHAR>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
  }
  buffer[length] = 0;
  return true;
}
