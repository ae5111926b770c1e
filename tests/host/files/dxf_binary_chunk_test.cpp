// Binary chunks (groups 310 and 1004) as the DXF reader hands them to an object: the hex text
// decoded to its bytes, or refused as a whole when any character of it is not a hex digit.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "db/group.h"
#include "files/dxf_in_filer.h"

namespace {

using hostcad::db::Group;
using hostcad::db::Groups;

// The bytes of the hex text, worked out one character at a time; none when it is not hex.
std::optional<std::vector<unsigned char>> expectedBytes(const std::string& text) {
  std::size_t begin = text.find_first_not_of(' ');
  std::size_t end = text.find_last_not_of(' ');
  std::string hex = begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    if (!std::isxdigit(static_cast<unsigned char>(hex[i])) || !std::isxdigit(static_cast<unsigned char>(hex[i + 1])))
      return std::nullopt;
    bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// What the filer reads from one chunk of the text: its bytes, or none when it refused it.
std::optional<std::vector<unsigned char>> readChunk(int code, const std::string& text) {
  Groups groups = {{code, text}};
  hostcad::files::DxfInFiler filer(groups, nullptr);
  resbuf item{};
  if (filer.readResBuf(&item) != Acad::eOk) {
    EXPECT_EQ(filer.filerStatus(), Acad::eInvalidDxfCode) << text;
    return std::nullopt;
  }
  EXPECT_EQ(item.restype, code);
  const auto* at = reinterpret_cast<const unsigned char*>(item.resval.rbinary.buf);
  return std::vector<unsigned char>(at, at + item.resval.rbinary.clen);
}

// Hex text of length digits, with every value a byte can have among them, in both cases.
std::string hexText(std::size_t length, std::size_t seed) {
  static const char kDigits[] = "0123456789ABCDEFabcdef";
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text.push_back(kDigits[(i * 7 + seed * 13 + i / 22) % 22]);
  return text;
}

TEST(DxfBinaryChunk, HexOfEveryLengthUpToTwoBlocksDecodesToItsBytes) {
  // Lengths cross every boundary of the sixteen- and eight-byte steps and the bytes left over.
  for (int code : {310, 1004}) {
    for (std::size_t bytes = 0; bytes <= 80; ++bytes) {
      for (std::size_t seed = 0; seed < 3; ++seed) {
        std::string text = hexText(2 * bytes, seed);
        EXPECT_EQ(readChunk(code, text), expectedBytes(text)) << text;
      }
    }
  }
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    static const char kUpper[] = "0123456789ABCDEF";
    all.push_back(kUpper[byte >> 4]);
    all.push_back(kUpper[byte & 15]);
  }
  std::optional<std::vector<unsigned char>> bytes = readChunk(310, all);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 256u);
  for (int byte = 0; byte < 256; ++byte) EXPECT_EQ((*bytes)[static_cast<std::size_t>(byte)], byte);
}

TEST(DxfBinaryChunk, ANonDigitAnywhereRefusesTheWholeChunk) {
  // Characters next to the digits' and letters' ranges, blanks inside, and bytes past ASCII,
  // among them ones that differ from a digit or a letter only in their case bit or top bit.
  const std::string strangers[] = {"/",    ":",    "@",    "G",        "`",       "g",    " ",
                                   "\t",   "\x10", "\x19", "\x30\xB0", "\xC1",    "\xE6", "\x80",
                                   "\xFF", "\x01", "\x11", "\x21",     "\x41\x80"};
  std::string valid = hexText(254, 1);
  for (const std::string& stranger : strangers) {
    for (std::size_t at : {0u, 1u, 15u, 16u, 31u, 32u, 33u, 200u, 223u, 224u, 240u, 252u, 253u}) {
      std::string text = valid;
      text[at] = stranger[0];
      if (stranger.size() > 1) text[at ^ 1] = stranger[1];
      EXPECT_EQ(readChunk(310, text), std::nullopt)
          << "character " << int(static_cast<unsigned char>(stranger[0])) << " at " << at;
    }
  }
}

TEST(DxfBinaryChunk, BlanksAroundTheHexAreIgnoredAndAnOddCountIsRefused) {
  struct Case {
    std::string text;
    std::optional<std::vector<unsigned char>> bytes;
  } cases[] = {
      {"  0AfF  ", std::vector<unsigned char>{0x0A, 0xFF}},
      {"", std::vector<unsigned char>{}},
      {"   ", std::vector<unsigned char>{}},
      {"ABC", std::nullopt},
      {hexText(33, 0), std::nullopt},
      {" " + hexText(32, 2) + " ", expectedBytes(hexText(32, 2))},
  };
  for (const Case& c : cases) EXPECT_EQ(readChunk(310, c.text), c.bytes) << '"' << c.text << '"';
}

}  // namespace
