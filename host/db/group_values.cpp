#include "db/group_values.h"

#include <charconv>
#include <cmath>

namespace hostcad::db {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

namespace {

// The characters that give a preceding caret a meaning: '@' to '_' stand for codes 0 to 31, and a
// blank for the caret itself.
bool caretLetter(char c) { return (c >= '@' && c <= '_') || c == ' '; }

}  // namespace

std::string encodeCarets(std::string text) {
  bool plain = true;
  // Text with nothing to encode is returned as it came.
  for (char c : text) plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != '^';
  if (plain) return text;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (static_cast<unsigned char>(c) < 0x20) {
      out.push_back('^');
      // A line feed, code 10, becomes "^J", as 10 + 64 is 'J'.
      out.push_back(static_cast<char>(c + 64));
    } else if (c == '^' && (i + 1 == text.size() || caretLetter(text[i + 1]))) {
      out.append("^ ");
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string decodeCarets(const std::string& text) {
  if (text.find('^') == std::string::npos) return text;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // "^J" gives a line feed and "^ " a caret. A caret before any other character, or at the end,
    // stays as it is.
    if (c == '^' && i + 1 < text.size() && caretLetter(text[i + 1])) {
      char next = text[++i];
      out.push_back(next == ' ' ? '^' : static_cast<char>(next - 64));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string formatDouble(double value) {
  // Infinities and NaN have no form as a DXF real, so they go out as 0.0.
  if (!std::isfinite(value)) value = 0.0;
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  // Readers of the format expect a decimal point in reals.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

std::string formatInt(std::int64_t value) { return std::to_string(value); }

std::string formatHandle(std::uint64_t handle) {
  // 64 bits take at most 16 hexadecimal digits, so to_chars cannot run out of room. It writes
  // lower case, which the loop below turns to upper.
  char buffer[17];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, handle, 16);
  std::string text(buffer, end);
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
  return text;
}

std::string formatHex(const unsigned char* bytes, std::size_t count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  text.resize(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    text[2 * i] = digits[bytes[i] >> 4];
    text[2 * i + 1] = digits[bytes[i] & 15];
  }
  return text;
}

namespace {

// Plain decimals ("-12.375") of at most 15 digits, which are most of what files hold: the digits
// as a whole number and the power of ten are both exact in a double, so one division rounds the
// value correctly, as a full conversion would. Anything else is left to the full conversion.
std::optional<double> plainDecimal(std::string_view text) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* at = text.data();
  const char* end = at + text.size();
  bool negative = at != end && *at == '-';
  if (negative) ++at;
  // The whole digits, then those after the point; at most 15 in all.
  std::uint64_t digits = 0;
  const char* first = at;
  for (; at != end && static_cast<unsigned char>(*at - '0') < 10; ++at) digits = digits * 10 + (*at - '0');
  std::ptrdiff_t whole = at - first;
  std::ptrdiff_t fraction = 0;
  if (at != end && *at == '.') {
    const char* point = ++at;
    for (; at != end && static_cast<unsigned char>(*at - '0') < 10; ++at) digits = digits * 10 + (*at - '0');
    fraction = at - point;
  }
  if (at != end || whole + fraction == 0 || whole + fraction > 15) return std::nullopt;
  double value = static_cast<double>(digits) / kPowers[fraction];
  return negative ? -value : value;
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) {
  text = trimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  if (auto plain = plainDecimal(text)) return plain;
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseInt(std::string_view text) {
  text = trimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: from_chars stops at the point of "1.0" without an error, leaving end
  // short of the text's end.
  if (ec == std::errc() && end == text.data() + text.size()) return value;
  // Some writers put reals where integers belong ("1.0"); take them when they are whole.
  if (auto real = parseDouble(text); real && std::floor(*real) == *real && std::fabs(*real) < 9.0e18)
    return static_cast<std::int64_t>(*real);
  return std::nullopt;
}

std::optional<std::uint64_t> parseHandle(std::string_view text) {
  text = trimBlanks(text);
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = hexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint64_t>(digit);
  }
  return value;
}

bool appendHex(std::string_view text, std::vector<unsigned char>& bytes) {
  text = trimBlanks(text);
  if (text.size() % 2 != 0) return false;
  // New bytes go after those already there, so a value spread over several groups can be gathered
  // by repeated calls. On a bad digit the vector is cut back to this size, leaving the earlier
  // bytes intact.
  std::size_t start = bytes.size();
  bytes.resize(start + text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int high = hexDigit(text[i]);
    int low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) {
      bytes.resize(start);
      return false;
    }
    bytes[start + i / 2] = static_cast<unsigned char>(high * 16 + low);
  }
  return true;
}

// An empty text is valid and gives an empty vector, which differs from the empty optional of a
// failure.
std::optional<std::vector<unsigned char>> parseHex(std::string_view text) {
  std::vector<unsigned char> bytes;
  if (!appendHex(text, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace hostcad::db
