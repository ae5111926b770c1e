#include "text/utf.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf, RoundTripsChineseAndAstralText) {
  for (const std::string text : {"", "plain", "热点链接[1][备注]", "𝄞 clef", "Tovrin加载成功！"}) {
    EXPECT_EQ(platform::toUtf8(platform::fromUtf8(text)), text);
  }
  EXPECT_EQ(platform::fromUtf8("𝄞").size(), 2u);  // a surrogate pair
}

TEST(Utf, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u16string want;
  } cases[] = {
      {"\xff", u"\uFFFD"},
      {"a\xc3", u"a\uFFFD"},                    // cut off in the middle of a sequence
      {"\xc0\xaf", u"\uFFFD\uFFFD"},            // overlong form of '/'
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(platform::fromUtf8(c.bytes), c.want) << c.bytes;
  EXPECT_EQ(platform::toUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST(Utf, CaseFoldingIsAsciiOnly) {
  EXPECT_TRUE(platform::equalsNoCase(u"zendraplay", u"ZendraPlay"));
  EXPECT_FALSE(platform::equalsNoCase(u"Zendra", u"ZendraDEL"));
  // Unfolded, 'a' (0x61) would sort after 'A' (0x41). Folding makes the third letter decide, c
  // before d.
  EXPECT_LT(platform::compareNoCase(u"abc", u"ABD"), 0);
  EXPECT_FALSE(platform::equalsNoCase(u"é", u"É"));
}

}  // namespace
