// The text of group values: numbers as files write them, handles in hexadecimal, binary
// data as hexadecimal pairs. Parsing is strict about what a value may hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostcad::db {

// The shortest text that reads back as the same double.
std::string formatDouble(double value);
std::string formatInt(std::int64_t value);
std::string formatHandle(std::uint64_t handle);
std::string formatHex(const unsigned char* bytes, std::size_t count);

// Leading and trailing blanks are allowed; anything else that is not part of the number fails.
std::optional<double> parseDouble(std::string_view text);
std::optional<std::int64_t> parseInt(std::string_view text);
// Empty or not hexadecimal fails; "0" is the null handle.
std::optional<std::uint64_t> parseHandle(std::string_view text);
// An odd number of digits or a character that is not one fails.
std::optional<std::vector<unsigned char>> parseHex(std::string_view text);
bool appendHex(std::string_view text, std::vector<unsigned char>& bytes);

// Blanks and tabs at either end, and a carriage return at the end. Every group a reader takes
// passes through here, so it is written out where it is called.
inline std::string_view trimBlanks(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin != end && (*begin == ' ' || *begin == '\t')) ++begin;
  while (end != begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r')) --end;
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// Control characters in text values, which would break the lines of a file, go as a caret and
// a letter ("^J" a line feed); a caret that could be taken for one goes as "^ ".
std::string encodeCarets(std::string text);
std::string decodeCarets(const std::string& text);

}  // namespace hostcad::db
