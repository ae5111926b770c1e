#include "os/reg_data.h"

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "os/registry.h"
#include "text/utf.h"

namespace platform {

namespace {

struct TypeName {
  DWORD type;
  const char* name;
};

constexpr TypeName kTypeNames[] = {
    {REG_NONE, "REG_NONE"},           {REG_SZ, "REG_SZ"},
    {REG_EXPAND_SZ, "REG_EXPAND_SZ"}, {REG_BINARY, "REG_BINARY"},
    {REG_DWORD, "REG_DWORD"},         {REG_DWORD_BIG_ENDIAN, "REG_DWORD_BIG_ENDIAN"},
    {REG_LINK, "REG_LINK"},           {REG_MULTI_SZ, "REG_MULTI_SZ"},
    {REG_QWORD, "REG_QWORD"},
};

// The buffer is zeroed and one unit longer than the text, which supplies the terminator: "ab"
// takes 6 bytes.
std::vector<BYTE> bytesOf(const std::u16string& text) {
  std::vector<BYTE> bytes((text.size() + 1) * sizeof(char16_t), 0);
  std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
  return bytes;
}

std::string hexDigits(const std::vector<BYTE>& data) {
  std::string out;
  char pair[3];
  for (BYTE b : data) {
    std::snprintf(pair, sizeof pair, "%02X", b);
    out += pair;
  }
  return out;
}

// Runs from the last byte to the first, so the bytes 34 12 give 0x12 and then 0x1234. Callers
// check the size first, as more than 8 bytes would push the high ones out.
std::uint64_t littleEndian(const std::vector<BYTE>& data) {
  std::uint64_t number = 0;
  for (std::size_t i = data.size(); i-- > 0;) number = (number << 8) | data[i];
  return number;
}

// Runs before the strto functions, which would otherwise accept leading spaces, signs and trailing
// text. The cast is needed because the ctype functions are undefined for negative char values.
bool allDigits(std::string_view text, int (*isDigit)(int)) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!isDigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A signed decimal or a 0x hexadecimal number that fits in the given number of bytes, taken
// either as signed or as unsigned.
bool parseNumber(std::string_view text, int bytes, std::uint64_t& number, std::string& reason) {
  const std::string digits(text);
  const int bits = 8 * bytes;
  // Shifting a 64-bit number by 64 is undefined, so the full mask is a case of its own.
  const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
  // The strto functions set errno on overflow but never clear it, so an old error would make a
  // good number look invalid.
  errno = 0;
  bool valid = false;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    if (allDigits(text.substr(2), std::isxdigit)) {
      number = std::strtoull(digits.c_str() + 2, nullptr, 16);
      valid = errno == 0 && number <= mask;
    }
  } else if (!digits.empty() && digits[0] == '-') {
    if (allDigits(text.substr(1), std::isdigit)) {
      // For 4 bytes the lowest value is -2147483648. A negative number is then cut to the width,
      // so -1 becomes 0xFFFFFFFF.
      const long long minimum = bits == 64 ? INT64_MIN : -(1LL << (bits - 1));
      const long long negative = std::strtoll(digits.c_str(), nullptr, 10);
      valid = errno == 0 && negative >= minimum;
      number = static_cast<std::uint64_t>(negative) & mask;
    }
  } else if (allDigits(text, std::isdigit)) {
    number = std::strtoull(digits.c_str(), nullptr, 10);
    valid = errno == 0 && number <= mask;
  }
  if (!valid) reason = "not a " + std::to_string(bits) + "-bit number: " + digits;
  return valid;
}

// Separators are dropped before the digits are paired, so "0a,ff" and "0 aff" both give the bytes
// 0A FF. Empty text is valid and gives no bytes.
bool parseHex(std::string_view text, std::vector<BYTE>& data, std::string& reason) {
  std::string digits;
  for (char c : text) {
    if (c == ',' || c == ' ') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) {
      reason = std::string("not a hexadecimal digit: ") + c;
      return false;
    }
    digits += c;
  }
  if (digits.size() % 2 != 0) {
    reason = "an odd number of hexadecimal digits";
    return false;
  }
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    data.push_back(static_cast<BYTE>(std::strtoul(digits.substr(i, 2).c_str(), nullptr, 16)));
  }
  return true;
}

}  // namespace

std::string regTypeName(DWORD type) {
  for (const TypeName& known : kTypeNames) {
    if (known.type == type) return known.name;
  }
  char number[24];
  std::snprintf(number, sizeof number, "REG_0x%" PRIX32, type);
  return number;
}

// The match is exact, case included, and the numeric names that regTypeName makes for unknown
// types are not read back.
std::optional<DWORD> regTypeFromName(std::string_view name) {
  for (const TypeName& known : kTypeNames) {
    if (name == known.name) return known.type;
  }
  return std::nullopt;
}

// The division drops an odd last byte. Data without a terminator is taken whole, because the
// string brings its own.
std::u16string textOf(const std::vector<BYTE>& data) {
  std::u16string text(data.size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), data.data(), text.size() * sizeof(char16_t));
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}

std::string formatRegData(DWORD type, const std::vector<BYTE>& data) {
  char number[64];
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      return toUtf8(textOf(data));
    case REG_MULTI_SZ: {
      std::u16string units(data.size() / sizeof(char16_t), u'\0');
      std::memcpy(units.data(), data.data(), units.size() * sizeof(char16_t));
      while (!units.empty() && units.back() == u'\0') units.pop_back();
      std::string joined;
      for (char16_t unit : units) joined += unit == u'\0' ? std::string("\\0") : toUtf8(std::u16string(1, unit));
      return joined;
    }
    case REG_DWORD:
      if (data.size() != 4) break;
      std::snprintf(number, sizeof number, "0x%" PRIx32 " (%" PRId32 ")",
                    static_cast<std::uint32_t>(littleEndian(data)), static_cast<std::int32_t>(littleEndian(data)));
      return number;
    case REG_QWORD:
      if (data.size() != 8) break;
      std::snprintf(number, sizeof number, "0x%" PRIx64 " (%" PRId64 ")", littleEndian(data),
                    static_cast<std::int64_t>(littleEndian(data)));
      return number;
    default:
      break;
  }
  return hexDigits(data);
}

bool parseRegData(DWORD type, std::string_view text, std::vector<BYTE>& data, std::string& reason) {
  data.clear();
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      data = bytesOf(fromUtf8(text));
      return true;
    case REG_MULTI_SZ: {
      std::u16string joined;
      // The separator is the two typed characters backslash and 0, hence the step of 2. a\0b gives
      // a, 0, b, 0, and bytesOf adds the final 0 that closes the list.
      for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find("\\0", start);
        if (end == std::string_view::npos) end = text.size();
        joined += fromUtf8(text.substr(start, end - start));
        joined += u'\0';
        start = end + 2;
      }
      data = bytesOf(joined);
      return true;
    }
    case REG_DWORD:
    case REG_QWORD: {
      const int bytes = type == REG_DWORD ? 4 : 8;
      std::uint64_t number = 0;
      if (!parseNumber(text, bytes, number, reason)) return false;
      // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
      for (int i = 0; i < bytes; ++i) data.push_back(static_cast<BYTE>(number >> (8 * i)));
      return true;
    }
    default:
      return parseHex(text, data, reason);
  }
}

}  // namespace platform
