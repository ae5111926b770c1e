#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "files/dxf_tokens.h"

namespace {

struct Case {
  const char* name;
  const char* text;
  int code;                // the first group's code, when it reads
  const char* error;       // otherwise the message
  std::uint64_t line;      // the line the code stood on
  const char* value = "";  // the first group's value, when it reads
};

const Case kCases[] = {
    {"plain", "  0\nSECTION\n", 0, "", 1, "SECTION"},
    {"blanks and a carriage return around it", " 8 \t\r\nWALLS\n", 8, "", 1, "WALLS"},
    {"carriage returns and line feeds", "  8\r\nWALLS\r\n  0\r\n", 8, "", 1, "WALLS"},
    {"a tab before it", "\t62\n3\n", 62, "", 1, "3"},
    {"a value with blanks of its own", "  1\n two words \n", 1, "", 1, " two words "},
    {"an empty value", "  1\n\n  0\n", 1, "", 1, ""},
    {"the last value without a line end", "  0\nEOF", 0, "", 1, "EOF"},
    {"leading zeros", "00000000000000000000008\nWALLS\n", 8, "", 1, "WALLS"},
    {"minus zero", "-0\nSECTION\n", 0, "", 1, "SECTION"},
    {"the largest code", "1071\n5\n", 1071, "", 1, "5"},
    {"after blank lines", "\n\n 10\n1.5\n", 10, "", 3, "1.5"},
    {"past the largest code", "1072\nx\n", -1, "line 1: a group code was expected, not \"1072\"", 1},
    {"more digits than any number holds", "99999999999999999999\nx\n", -1,
     "line 1: a group code was expected, not \"99999999999999999999\"", 1},
    {"negative", "-1\nx\n", -1, "line 1: a group code was expected, not \"-1\"", 1},
    {"a sign alone", "-\nx\n", -1, "line 1: a group code was expected, not \"-\"", 1},
    {"a plus sign", "+5\nx\n", -1, "line 1: a group code was expected, not \"+5\"", 1},
    {"a letter after the digits", "5a\nx\n", -1, "line 1: a group code was expected, not \"5a\"", 1},
    {"a blank inside", "1 0\nx\n", -1, "line 1: a group code was expected, not \"1 0\"", 1},
    {"a real", "1.0\nx\n", -1, "line 1: a group code was expected, not \"1.0\"", 1},
    {"no value", "  0\n", -1, "the file ends inside the group at line 1", 1},
};

class GroupCodes : public ::testing::TestWithParam<Case> {};

TEST_P(GroupCodes, ReadAsAFileWritesThem) {
  const Case& c = GetParam();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
  ASSERT_TRUE(file);
  std::string text = c.text;
  ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file.get()), text.size());
  std::rewind(file.get());
  hostcad::files::DxfTokens tokens(file.get(), text.size());
  hostcad::db::Group group;
  bool read = tokens.next(group);
  if (c.code >= 0) {
    ASSERT_TRUE(read) << tokens.error();
    EXPECT_EQ(group.code, c.code);
    EXPECT_EQ(group.value, c.value);
  } else {
    EXPECT_FALSE(read);
    EXPECT_EQ(tokens.error(), c.error);
  }
  EXPECT_EQ(tokens.line(), c.line);
}

INSTANTIATE_TEST_SUITE_P(Codes, GroupCodes, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
